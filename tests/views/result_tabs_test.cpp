/*
 * Checks what result_tab_content builds for each result tab from a parsed JSON result. It walks
 * the returned Element tree with the tree helpers (all_of, texts, text_node, shows, programs)
 * instead of rendering it. Each test feeds small hand-written documents and compares labels,
 * figures, colours, sizes and the chart programs attached to nodes. The cases pin down the reading
 * rules: which JSON kinds count as numbers, how figures are rounded, how bars are scaled and
 * sorted, when a chart gives way to a note, and that a result of the wrong kind falls back to each
 * tab's defaults.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "analysis_tree.h"
#include "views/analysis/result_tab_content.h"
#include "views/styles.h"
#include "widgets/chart/charts.h"

namespace talvora {
namespace {

using tree::all_of;
using tree::parse;
using tree::programs;
using tree::shows;
using tree::text_node;
using tree::texts;

// The metric cards' figures in order, label after label.
std::vector<std::pair<std::string, std::string>> cards_of(const Element& overview) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const Element* c : all_of(overview, Element::Kind::Container)) {
        // Only containers drawn with card_style count as metric cards, matched by pointer; other
        // containers in the overview are skipped.
        if (c->container_style != &card_style) continue;
        const auto shown = texts(*c);
        // A card shows its value first and its label second, so the pair is built label-first to
        // match the expected tables. Containers with any other number of texts are ignored.
        if (shown.size() == 2) out.emplace_back(shown[1], shown[0]);
    }
    return out;
}

TEST(OverviewTab, SevenCardsWithCountsAndDashDefaults) {
    struct Case {
        const char* document;
        std::vector<std::pair<std::string, std::string>> expected;
    };
    // Counts fall back to "0" and the two text figures to an em dash. Assets counts every array
    // element whatever its kind, so ["a", "b", 3] reads 3, but it shows empty text when there is
    // no array. Numbers written as 12.0, -3, "7" or 1e1 are all rejected as counts.
    const Case cases[] = {
        {R"({})",
         {{"Assets", ""},
          {"Total Dates", "0"},
          {"Features", "0"},
          {"Violations", "0"},
          {"Crises", "0"},
          {"Entropy Regime", "\u2014"},
          {"Hurst", "\u2014"}}},
        {R"({"summary": {"assets": ["a", "b", 3], "total_dates": 250, "feature_count": 36,
             "violation_count": 18446744073709551615, "crisis_count": 2,
             "entropy_regime": "chaotic", "hurst_classification": "persistent"}})",
         {{"Assets", "3"},
          {"Total Dates", "250"},
          {"Features", "36"},
          {"Violations", "18446744073709551615"},
          {"Crises", "2"},
          {"Entropy Regime", "chaotic"},
          {"Hurst", "persistent"}}},
        // Only non-negative integers count; a non-array holds no assets.
        {R"({"summary": {"assets": {"a": 1}, "total_dates": 12.0, "feature_count": -3,
             "violation_count": "7", "crisis_count": 1e1, "entropy_regime": 3}})",
         {{"Assets", ""},
          {"Total Dates", "0"},
          {"Features", "0"},
          {"Violations", "0"},
          {"Crises", "0"},
          {"Entropy Regime", "\u2014"},
          {"Hurst", "\u2014"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        // Each document is parsed fresh and only the Overview tab is built, so every card found
        // comes from that tab.
        const Element content = result_tab_content(parse(c.document), ResultTab::Overview);
        EXPECT_EQ(cards_of(content), c.expected);
    }
}

TEST(OverviewTab, FourCardsOverThreeEachSharingTheirRow) {
    const Element content = result_tab_content(parse("{}"), ResultTab::Overview);
    // The seven cards are laid out as a row of four over a row of three. Each card takes an equal
    // portion of its row, with spacing 8.
    const auto rows = all_of(content, Element::Kind::Row);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->children.size(), 4u);
    EXPECT_EQ(rows[1]->children.size(), 3u);
    for (const Element* r : rows) {
        EXPECT_EQ(r->spacing, 8);
        for (const Element& card : r->children) EXPECT_EQ(card.width, Length::portion(1));
    }
    // metric_card is checked on its own. The value text (18) is larger than the label (9), and the
    // label is muted and shown exactly as passed.
    const Element card = metric_card("Features", "36");
    EXPECT_EQ(text_node(card, "36")->text_size, 18);
    EXPECT_EQ(text_node(card, "Features")->text_size, 9) << "the label keeps its case";
    EXPECT_EQ(text_node(card, "Features")->text_color, COLOR_MUTED);
}

TEST(ResultTabs, NumberFormatsRoundToNearestWithTiesToEven) {
    struct Case {
        ResultTab tab;
        const char* document;
        std::vector<const char*> shown;
    };
    // Entropy figures show three decimals and Hurst and divergence figures four, with exact binary
    // ties rounding to the even digit. 1.0625 is a tie and keeps the even 2, giving "1.062", while
    // 0.09375 rounds its odd 7 up to "0.0938". A missing renyi_2 shows 0.000, and 1e20 is written
    // out in full, not in exponent form.
    const Case cases[] = {
        {ResultTab::Entropy,
         R"({"entropy": {"normalized": 0.12345, "renyi_2": 2.0}})",
         {"0.123", "Renyi H\u2082: 2.000"}},
        {ResultTab::Entropy,
         R"({"entropy": {"normalized": 1.0625, "renyi_2": -0.0625}})",
         {"1.062", "Renyi H\u2082: -0.062"}},
        {ResultTab::Entropy,
         R"({"entropy": {"normalized": 1e20}})",
         {"100000000000000000000.000", "Renyi H\u2082: 0.000"}},
        {ResultTab::Hurst, R"({"hurst": {"hurst": 0.5}})", {"0.5000"}},
        {ResultTab::Hurst, R"({"hurst": {"hurst": 0.03125}})", {"0.0312"}},
        {ResultTab::Hurst, R"({"hurst": {"hurst": 0.09375}})", {"0.0938"}},
        // 0.00015 is held a little below the half, so it rounds down.
        {ResultTab::Comparison,
         R"({"divergence": {"mmd": 0.00015, "energy": 7}})",
         {"0.0001", "7.0000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        const Element content = result_tab_content(parse(c.document), c.tab);
        // shows only asks whether some text equals each string, so these cases do not fix where in
        // the tab the figure sits.
        for (const char* s : c.shown) EXPECT_TRUE(shows(content, s)) << s;
    }
}

TEST(ResultTabs, RegimeAndClassificationColours) {
    struct Case {
        ResultTab tab;
        const char* document;
        const char* shown;
        Rgba color;
    };
    // Entropy regimes match exactly: "chaotic" is danger and "transitional" is warning. "Chaotic",
    // "ordered" and a missing regime (shown as an em dash) all take success. For Hurst, persistent
    // is success and anti-persistent is danger. Anything else, including a non-string shown as a
    // dash, is warning.
    const Case cases[] = {
        {ResultTab::Entropy, R"({"entropy": {"regime": "transitional"}})", "transitional",
         COLOR_WARNING},
        {ResultTab::Entropy, R"({"entropy": {"regime": "chaotic"}})", "chaotic", COLOR_DANGER},
        {ResultTab::Entropy, R"({"entropy": {"regime": "Chaotic"}})", "Chaotic", COLOR_SUCCESS},
        {ResultTab::Entropy, R"({"entropy": {"regime": "ordered"}})", "ordered", COLOR_SUCCESS},
        {ResultTab::Entropy, R"({})", "\u2014", COLOR_SUCCESS},
        {ResultTab::Hurst, R"({"hurst": {"classification": "persistent"}})", "persistent",
         COLOR_SUCCESS},
        {ResultTab::Hurst, R"({"hurst": {"classification": "anti-persistent"}})", "anti-persistent",
         COLOR_DANGER},
        {ResultTab::Hurst, R"({"hurst": {"classification": "random"}})", "random", COLOR_WARNING},
        {ResultTab::Hurst, R"({"hurst": {"classification": 1}})", "\u2014", COLOR_WARNING},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        const Element content = result_tab_content(parse(c.document), c.tab);
        const Element* t = text_node(content, c.shown);
        // The assert stops the case before the node is dereferenced if no text carries the
        // expected string.
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->text_color, c.color);
    }
}

// The ramp colour at t, as single-precision arithmetic gives it.
Rgba ramp(float t) {
    // Red equals t, while green and blue fall linearly from 210/255 as t rises. At t = 1 that
    // gives red 1, green 69/255 and blue 58/255. The arithmetic is done in float because the bar
    // colours are compared for exact equality.
    return Rgba{t, 210.0f / 255.0f - t * 141.0f / 255.0f, 210.0f / 255.0f - t * 152.0f / 255.0f,
                1.0f};
}

TEST(ViolationsTab, BarsSortedLargestFirstWithTheColourRamp) {
    struct Case {
        const char* mass;
        std::vector<BarItem> bars;
        float height;
    };
    // Each bar's colour is the ramp at its value over the scale. In the first case the largest
    // value is 0.5, so the tied "a" and "c" get ramp(1) and "b" gets ramp(0.2 / 0.5 = 0.4); the
    // ties come out alphabetically. A lone 0.0005 gets ramp(0.5), not ramp(1), so a tiny maximum
    // is not stretched to full red. A maximum of 1000, by contrast, sets the scale for 0.0004.
    const Case cases[] = {
        {R"({"b": 0.2, "a": 0.5, "c": 0.5})",
         {{"a", 0.5, ramp(1.0f)}, {"c", 0.5, ramp(1.0f)}, {"b", 0.2, ramp(0.4f)}},
         120},
        // Non-numbers read 0 and never raise the scale; negative values keep their sign.
        {R"({"x": "high", "y": null})", {{"x", 0, COLOR_TEAL}, {"y", 0, COLOR_TEAL}}, 120},
        {R"({"x": -0.5, "y": -2})", {{"x", -0.5, COLOR_TEAL}, {"y", -2, COLOR_TEAL}}, 120},
        {R"({"big": 1000, "tiny": 0.0004})",
         {{"big", 1000, ramp(1.0f)}, {"tiny", 0.0004, ramp(static_cast<float>(0.0004 / 1000))}},
         120},
        {R"({"only": 0.0005})", {{"only", 0.0005, ramp(0.5f)}}, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mass);
        // The mass object is spliced into a single run named "run" under evi_analysis, the path
        // the Violations tab reads.
        const std::string document =
            tree::cat({R"({"evi_analysis": {"run": {"violation_mass": )", c.mass, "}}}"});
        const Element content = result_tab_content(parse(document), ResultTab::Violations);
        const auto charts = programs<BarChart>(content);
        ASSERT_EQ(charts.size(), 1u);
        EXPECT_EQ(charts[0].program->bars, c.bars);
        // These cases have at most three bars, and all keep the 120 height.
        EXPECT_EQ(charts[0].node->height, Length::fixed(c.height));
        EXPECT_EQ(charts[0].node->width, Length::fill());
    }
    // The ramp's ends are the teal and the danger red, to the byte.
    EXPECT_EQ(COLOR_TEAL, ramp(0.0f));
    const Rgba top = ramp(1.0f);
    // Red is 1.0, which gives 255; green and blue scale back to 69 and 58, written here in hex.
    EXPECT_EQ(std::lround(top.red * 255), 0xFF);
    EXPECT_EQ(std::lround(top.green * 255), 0x45);
    EXPECT_EQ(std::lround(top.blue * 255), 0x3A);
}

TEST(ViolationsTab, ReadsTheFirstRunAndGrowsWithItsBars) {
    std::string mass;
    // Builds 25 keys "da" through "dy" for run_a, each with mass 1.
    for (int i = 0; i < 25; ++i) {
        const char key[] = {static_cast<char>('a' + i), '\0'};
        mass += tree::cat({i ? "," : "", "\"d", key, "\": 1"});
    }
    // run_b is written first but holds a single bar. The chart has 25 bars, so the run chosen is
    // the smaller key, not the first in the text.
    const Json with_25 =
        parse(tree::cat({R"({"evi_analysis": {"run_b": {"violation_mass": {"z": 1}},
                                                    "run_a": {"violation_mass": {)",
                         mass, "}}}}"}));
    const Element content = result_tab_content(with_25, ResultTab::Violations);
    const auto charts = programs<BarChart>(content);
    ASSERT_EQ(charts.size(), 1u);
    EXPECT_EQ(charts[0].program->bars.size(), 25u) << "only run_a, the smallest key, is read";
    // With 25 bars the chart grows to 670, up from the 120 seen for three or fewer.
    EXPECT_EQ(charts[0].node->height, Length::fixed(670));
}

TEST(ViolationsTab, NothingToDrawShowsTheNote) {
    // None of these documents has a usable run. They cover: no evi_analysis, an empty object or an
    // array in its place, an empty or array violation_mass, and a run that is not an object.
    for (const char* document : {R"({})", R"({"evi_analysis": {}})", R"({"evi_analysis": []})",
                                 R"({"evi_analysis": {"run": {"violation_mass": {}}}})",
                                 R"({"evi_analysis": {"run": {"violation_mass": [1, 2]}}})",
                                 R"({"evi_analysis": {"run": 5}})"}) {
        SCOPED_TRACE(document);
        const Element content = result_tab_content(parse(document), ResultTab::Violations);
        // In these cases the whole tab is a single muted text node, not a column wrapping one.
        ASSERT_EQ(content.kind, Element::Kind::Text);
        EXPECT_EQ(content.text, "No violation data available.");
        EXPECT_EQ(content.text_size, 12);
        EXPECT_EQ(content.text_color, COLOR_MUTED);
    }
}

TEST(SortBarsDesc, LargestFirstAndStableOnTies) {
    std::vector<BarItem> bars = {{"a", 1, COLOR_TEAL},  {"b", 3, COLOR_TEAL}, {"c", 1, COLOR_TEAL},
                                 {"d", -1, COLOR_TEAL}, {"e", 3, COLOR_TEAL}, {"f", 0, COLOR_TEAL}};
    // Sorts by value, largest first, keeping input order on ties. b and e (3) stay b before e, and
    // a and c (1) stay a before c, followed by f (0) and d (-1).
    sort_bars_desc(bars);
    std::string order;
    for (const BarItem& b : bars) order += b.label;
    EXPECT_EQ(order, "beacfd");
}

TEST(EntropyTab, AreaChartFromTwoValuesElseTheNoteUnderTheFigures) {
    // Values and labels are gathered separately. The undated entry still adds the value 0.5, and
    // the dated entry whose entropy is a string still adds a label. So each list has two entries,
    // even though only one entry holds both.
    const Json two = parse(R"({"entropy": {"series": [{"date": "2024-01-02", "entropy": 0.4},
        {"entropy": 0.5}, {"date": "2024-01-04", "entropy": "x"}]}})");
    const Element content = result_tab_content(two, ResultTab::Entropy);
    const auto charts = programs<AreaChart>(content);
    ASSERT_EQ(charts.size(), 1u);
    const AreaChart& chart = *charts[0].program;
    ASSERT_EQ(chart.series.size(), 1u);
    EXPECT_EQ(chart.series[0], (AreaSeries{"Entropy", {0.4, 0.5}, COLOR_PRIMARY}));
    // Labels keep only the month and day of each date.
    EXPECT_EQ(chart.labels, (std::vector<std::string>{"01-02", "01-04"}));
    EXPECT_EQ(charts[0].node->height, Length::fixed(200));

    // With a single numeric value the chart is replaced by the note, but the large normalised
    // figure (size 36) is still drawn.
    const Element one = result_tab_content(
        parse(R"({"entropy": {"normalized": 0.7, "series": [{"entropy": 0.4}]}})"),
        ResultTab::Entropy);
    EXPECT_TRUE(programs<AreaChart>(one).empty());
    EXPECT_TRUE(shows(one, "Insufficient entropy data for chart."));
    EXPECT_TRUE(shows(one, "0.700")) << "the figures stay";
    EXPECT_EQ(text_node(one, "0.700")->text_size, 36);
}

TEST(ChangePointsTab, SeriesNeedTwoValuesEach) {
    struct Case {
        int cusum;
        int ewma;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {2, 1, {"CUSUM"}}, {1, 2, {"EWMA"}}, {3, 3, {"CUSUM", "EWMA"}}, {1, 1, {}}, {0, 0, {}}};
    // Builds a JSON array of n entries, each with statistic 1.5.
    auto statistics = [](int n) {
        std::string out = "[";
        for (int i = 0; i < n; ++i) out += tree::cat({i ? "," : "", R"({"statistic": 1.5})"});
        out += "]";
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(tree::cat({std::to_string(c.cusum), "/", std::to_string(c.ewma)}));
        const Json document =
            parse(tree::cat({R"({"changepoints": {"cusum": )", statistics(c.cusum), R"(, "ewma": )",
                             statistics(c.ewma), R"(, "consensus": [1, 2]}})"}));
        const Element content = result_tab_content(document, ResultTab::ChangePoints);
        const auto charts = programs<LineChart>(content);
        // When neither series has two values the tab is only the note, even though consensus
        // entries are present.
        if (c.names.empty()) {
            EXPECT_TRUE(charts.empty());
            EXPECT_EQ(content.text, "No changepoint data available.");
            continue;
        }
        ASSERT_EQ(charts.size(), 1u);
        std::vector<std::string> names;
        for (const LineSeries& s : charts[0].program->series) {
            names.push_back(s.name);
            EXPECT_FALSE(s.dashed);
            // Both series are solid, CUSUM in the primary colour and EWMA in teal. A series with
            // one value is dropped, not drawn as a point.
            EXPECT_EQ(s.color, s.name == "CUSUM" ? COLOR_PRIMARY : COLOR_TEAL);
        }
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(charts[0].node->height, Length::fixed(300));
    }
}

TEST(ChangePointsTab, ConsensusMarkersSpreadEvenlyByCount) {
    struct Case {
        int labels;
        int consensus;
        std::vector<std::uint64_t> indices;
    };
    std::vector<std::uint64_t> zero_to_19;
    for (std::uint64_t i = 0; i < 20; ++i) zero_to_19.push_back(i);
    // Markers sit at i times max(labels / count, 1), using integer division. 10 labels and 3
    // markers give step 3 and indices 0, 3, 6. 7 labels and 2 markers give step 3 and indices 0,
    // 3. 20 markers over 10 labels, or any markers over 0 labels, fall back to step 1, so indices
    // can run past the last label.
    const Case cases[] = {
        {10, 3, {0, 3, 6}}, {10, 20, zero_to_19}, {0, 2, {0, 1}}, {10, 0, {}}, {7, 2, {0, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            tree::cat({std::to_string(c.labels), " labels, ", std::to_string(c.consensus)}));
        std::string cusum = "[";
        // At least two CUSUM entries are written so the chart is drawn. Only the first `labels` of
        // them carry a date, which makes the label count independent of the series length.
        for (int i = 0; i < std::max(c.labels, 2); ++i) {
            cusum += tree::cat({i ? "," : "", R"({"statistic": 1)",
                                i < c.labels ? R"(, "date": "2024-01-15"})" : "}"});
        }
        cusum += "]";
        std::string consensus = "[";
        // Consensus entries are empty objects; only their count affects the markers.
        for (int i = 0; i < c.consensus; ++i) consensus += i ? ",{}" : "{}";
        consensus += "]";
        const Json document = parse(tree::cat(
            {R"({"changepoints": {"cusum": )", cusum, R"(, "consensus": )", consensus, "}}"}));
        const Element content = result_tab_content(document, ResultTab::ChangePoints);
        const auto charts = programs<LineChart>(content);
        ASSERT_EQ(charts.size(), 1u);
        EXPECT_EQ(charts[0].program->labels.size(), static_cast<std::size_t>(c.labels));
        std::vector<std::uint64_t> indices;
        for (const ChartMarker& m : charts[0].program->markers) {
            indices.push_back(m.index);
            EXPECT_EQ(m.color, COLOR_DANGER);
            EXPECT_EQ(m.label, "consensus");
        }
        EXPECT_EQ(indices, c.indices);
    }
}

TEST(HurstTab, RollingLineFromTwoValuesElseTheNote) {
    const Json rolling = parse(R"({"hurst": {"hurst": 0.62, "rolling": [
        {"date": "2024-03-15", "hurst": 0.6}, {"date": "2024-03-16", "hurst": 0.64}]}})");
    const Element content = result_tab_content(rolling, ResultTab::Hurst);
    // The headline Hurst figure is drawn at size 48 with four decimals.
    EXPECT_EQ(text_node(content, "0.6200")->text_size, 48);
    const auto charts = programs<LineChart>(content);
    ASSERT_EQ(charts.size(), 1u);
    EXPECT_EQ(charts[0].program->series,
              (std::vector<LineSeries>{{"Rolling Hurst", {0.6, 0.64}, COLOR_PRIMARY, false}}));
    EXPECT_EQ(charts[0].program->labels, (std::vector<std::string>{"03-15", "03-16"}));
    EXPECT_TRUE(charts[0].program->markers.empty());
    EXPECT_EQ(charts[0].node->height, Length::fixed(200));

    // rolling given as an object instead of an array counts as no data. The missing hurst value
    // then shows 0.0000.
    const Element none =
        result_tab_content(parse(R"({"hurst": {"rolling": {}}})"), ResultTab::Hurst);
    EXPECT_TRUE(programs<LineChart>(none).empty());
    EXPECT_TRUE(shows(none, "Insufficient Hurst data for chart."));
    EXPECT_TRUE(shows(none, "0.0000"));
}

TEST(ComparisonTab, RowsOnlyForNumbersInFixedOrder) {
    struct Case {
        const char* divergence;
        std::vector<std::string> shown;  // label, value, label, value...
    };
    // Only numbers give rows. The string "0.2" for hellinger and the unknown key hellinger_x add
    // nothing, while the integer 1 still formats as 1.0000. Rows always run Hellinger,
    // Wasserstein, MMD, Energy, whatever the key order in the document.
    const Case cases[] = {
        {R"({"mmd": 0.0125})", {"MMD", "0.0125"}},
        {R"({"hellinger": "0.2", "energy": 1, "wasserstein": 0.0371, "hellinger_x": 3})",
         {"Wasserstein Distance", "0.0371", "Energy Distance", "1.0000"}},
        {R"({"energy": 0.5, "mmd": 0.25, "wasserstein": 0.125, "hellinger": 0.0625})",
         {"Hellinger Distance", "0.0625", "Wasserstein Distance", "0.1250", "MMD", "0.2500",
          "Energy Distance", "0.5000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.divergence);
        const Element content = result_tab_content(
            parse(tree::cat({R"({"divergence": )", c.divergence, "}"})), ResultTab::Comparison);
        EXPECT_EQ(content.container_style, &card_style);
        EXPECT_EQ(content.height, Length::fixed(200));
        std::vector<std::string> shown = texts(content);
        ASSERT_GE(shown.size(), 2u);
        EXPECT_EQ(shown[0], "Metric");
        EXPECT_EQ(shown[1], "Value");
        // After the "Metric" and "Value" headers the remaining texts alternate label and value.
        shown.erase(shown.begin(), shown.begin() + 2);
        EXPECT_EQ(shown, c.shown);
    }
    // With no divergence, or only non-numeric values, the tab is just the note.
    for (const char* document : {R"({})", R"({"divergence": {"mmd": null}})"}) {
        EXPECT_EQ(result_tab_content(parse(document), ResultTab::Comparison).text,
                  "No comparison data available.");
    }
}

// A result of the wrong kind altogether shows every tab's defaults.
TEST(ResultTabs, ResultOfTheWrongKindShowsDefaults) {
    struct Expect {
        ResultTab tab;
        std::vector<const char*> shown;
    };
    const Expect expected[] = {
        {ResultTab::Overview, {"Assets", "Hurst", "0", "\u2014"}},
        {ResultTab::Violations, {"No violation data available."}},
        {ResultTab::Entropy, {"0.000", "\u2014", "Insufficient entropy data for chart."}},
        {ResultTab::ChangePoints, {"No changepoint data available."}},
        {ResultTab::Hurst, {"0.0000", "\u2014", "Insufficient Hurst data for chart."}},
        {ResultTab::Comparison, {"No comparison data available."}},
    };
    // Array, string, null and number roots each go through every tab. Each must show its default
    // figures or note and build no canvas, so nothing is charted from a result that is not an
    // object.
    for (const char* document : {"[1, 2]", "\"text\"", "null", "3"}) {
        for (const Expect& e : expected) {
            // The trace names both the document and the tab label, so a failure points at the
            // pair.
            SCOPED_TRACE(tree::cat({document, " ", result_tab_label(e.tab)}));
            const Element content = result_tab_content(parse(document), e.tab);
            for (const char* s : e.shown) EXPECT_TRUE(shows(content, s)) << s;
            EXPECT_TRUE(all_of(content, Element::Kind::Canvas).empty());
        }
    }
}

}  // namespace
}  // namespace talvora
