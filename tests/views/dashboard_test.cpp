/*
 * Checks view_dashboard. It turns the analysis result held in an App into a page of four stat
 * cards, a scenario table and one bar chart card per stress profile, and it falls back to defaults
 * and notes when data is missing or of the wrong kind. Each test parses a JSON text into an App
 * with with_result, builds the page, and finds its parts by style, element kind and text. Stat
 * cards and stress cards share card_style and are told apart only by whether they hold a Canvas.
 */
#include <gtest/gtest.h>

#include "tree.h"
#include "views/dashboard.h"
#include "views/styles.h"
#include "views/view.h"
#include "widgets/chart/bar_chart.h"

namespace talvora {
namespace {

// A text that fails to parse is reported as a test failure together with the text, and the result
// becomes a default Json so the page still builds.
App with_result(std::string_view json) {
    App app;
    auto parsed = parse_json_text(json);
    EXPECT_TRUE(parsed.has_value()) << json;
    app.analysis.analysis_result = parsed.value_or(Json());
    return app;
}

// The four stat card figures, left to right.
std::vector<std::string> stat_values(const Element& page) {
    std::vector<std::string> values;
    // Stat cards are the card_style cards without a canvas. The first text inside each card is
    // taken as its figure, and at() throws std::out_of_range if a card holds no text.
    for (const Element* card : styled(page, card_style)) {
        if (!find_all_kind(*card, Element::Kind::Canvas).empty()) continue;  // a stress card
        values.push_back(texts_in(*card).at(0));
    }
    return values;
}

struct StressCard {
    std::string title;
    const BarChart* chart;
    Length height;
};

// Each stress card must take one portion of its row's width. The title is the card's first text,
// the chart is the first canvas's program cast to BarChart (null if it is another kind of
// program), and the height is that canvas's height.
std::vector<StressCard> stress_cards(const Element& page) {
    std::vector<StressCard> out;
    for (const Element* card : styled(page, card_style)) {
        const auto canvases = find_all_kind(*card, Element::Kind::Canvas);
        if (canvases.empty()) continue;
        EXPECT_EQ(card->width, Length::portion(1));
        out.push_back({texts_in(*card).at(0),
                       dynamic_cast<const BarChart*>(canvases[0]->program.get()),
                       canvases[0]->height});
    }
    return out;
}

TEST(Dashboard, EmptyStateBeforeAnyAnalysis) {
    const Element page = view_dashboard(App{});
    // Before any analysis the page is a bare column with the title, one gap 40 high and the note,
    // with no cards at all.
    ASSERT_EQ(page.kind, Element::Kind::Column);
    EXPECT_EQ(page.spacing, 0.0f);
    EXPECT_EQ(texts_in(page),
              (std::vector<std::string>{"Dashboard", "Run an analysis to see dashboard metrics."}));
    const Element* title = find_text(page, "Dashboard");
    EXPECT_EQ(title->text_size, 20.0f);
    EXPECT_EQ(title->text_color, COLOR_TEXT);
    const Element* note = find_text(page, "Run an analysis to see dashboard metrics.");
    EXPECT_EQ(note->text_size, 14.0f);
    EXPECT_EQ(note->text_color, COLOR_MUTED);
    const auto gaps = find_all_kind(page, Element::Kind::Space);
    ASSERT_EQ(gaps.size(), 1u);
    EXPECT_EQ(gaps[0]->height, Length::fixed(40));
}

// Whatever the answer holds, the page shows figures or their defaults and never fails.
TEST(Dashboard, StatCardsReadTheSummaryByTheirRules) {
    struct Case {
        const char* result;
        std::vector<std::string> values;
    };
    // The rules these cases show: a count must be a non-negative integer (12.0, -3, "12" and null
    // give 0), a label must be a string (3 and null give a dash), and any document that is not an
    // object gives every default. The largest uint64 value still prints in full.
    const Case cases[] = {
        {R"({"summary": {"violation_count": 12, "crisis_count": 3,
             "entropy_regime": "transitional", "hurst_classification": "persistent"}})",
         {"12", "3", "transitional", "persistent"}},
        {R"({"summary": {"violation_count": 12.0, "crisis_count": -3,
             "entropy_regime": 3, "hurst_classification": null}})",
         {"0", "0", "\u2014", "\u2014"}},
        {R"({"summary": {"violation_count": "12", "crisis_count": null}})",
         {"0", "0", "\u2014", "\u2014"}},
        {R"({"summary": {"violation_count": 18446744073709551615}})",
         {"18446744073709551615", "0", "\u2014", "\u2014"}},
        {R"({})", {"0", "0", "\u2014", "\u2014"}},
        {R"([1, 2])", {"0", "0", "\u2014", "\u2014"}},
        {R"("summary")", {"0", "0", "\u2014", "\u2014"}},
        {R"(null)", {"0", "0", "\u2014", "\u2014"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        const Element page = view_dashboard(with_result(c.result));
        EXPECT_EQ(stat_values(page), c.values);
        // The captions stay even when every figure falls back to its default.
        for (const char* caption : {"VIOLATIONS", "CRISIS EVENTS", "ENTROPY REGIME", "HURST"}) {
            EXPECT_NE(find_text(page, caption), nullptr) << caption;
        }
    }
    // A document without a summary, or of another kind, has nothing else to show either.
    for (const char* result : {"[1, 2]", "{}", "null"}) {
        // A document of the wrong kind, or one with no summary, gets both notes and no chart.
        const Element page = view_dashboard(with_result(result));
        EXPECT_NE(find_text(page, "No scenario data available."), nullptr) << result;
        EXPECT_NE(find_text(page, "No stress data available."), nullptr) << result;
        EXPECT_TRUE(find_all_kind(page, Element::Kind::Canvas).empty());
    }
}

TEST(Dashboard, PageLayout) {
    const Element page = view_dashboard(with_result("{}"));
    ASSERT_EQ(page.kind, Element::Kind::Column);
    EXPECT_EQ(page.spacing, 4.0f);
    // The eleven direct children include the five Space gaps whose heights are listed below in
    // tree order.
    EXPECT_EQ(page.children.size(), 11u);
    EXPECT_EQ(page.width, Length::fill()) << "the stat cards share the full width";
    std::vector<float> gaps;
    for (const Element* s : find_all_kind(page, Element::Kind::Space))
        gaps.push_back(s->height.value);
    EXPECT_EQ(gaps, (std::vector<float>{16, 20, 8, 20, 8}));
    for (const char* heading : {"Scenario Matrix", "Domain Stress"}) {
        EXPECT_EQ(find_text(page, heading)->text_size, 16.0f);
        EXPECT_EQ(find_text(page, heading)->text_color, COLOR_TEXT);
    }
    const Element* note = find_text(page, "No scenario data available.");
    EXPECT_EQ(note->text_size, 12.0f);
    EXPECT_EQ(note->text_color, COLOR_MUTED);

    const auto stat_cards = styled(page, card_style);
    ASSERT_EQ(stat_cards.size(), 4u);
    // The stat cards share one row with spacing 12, and each takes portion(1), so the four split
    // the width equally.
    const Element* stat_row = parent_of(page, stat_cards[0]);
    EXPECT_EQ(stat_row->kind, Element::Kind::Row);
    EXPECT_EQ(stat_row->spacing, 12.0f);
    for (const Element* card : stat_cards) EXPECT_EQ(card->width, Length::portion(1));

    // With data, the frame scrolls the page.
    App app = with_result("{}");
    // view wraps the dashboard in a Scrollable only when a result exists; App{} has no result, so
    // no Scrollable appears.
    const Element root = view(app);
    const auto scrolls = find_all_kind(root, Element::Kind::Scrollable);
    ASSERT_FALSE(scrolls.empty());
    EXPECT_NE(find_text(*scrolls[0], "Scenario Matrix"), nullptr);
    EXPECT_TRUE(find_all_kind(view(App{}), Element::Kind::Scrollable).empty());
}

TEST(Dashboard, ScenarioMatrixRowsInKeyOrderWithStatusColours) {
    // The input exercises each fallback: triggered counts only as boolean true (1 does not), a
    // severity that is not a string becomes "low", stressed_domains keeps only the strings of an
    // array, and a null scenario still gets a row.
    const Element page = view_dashboard(with_result(R"({"scenario_matrix": {"scenarios": {
        "b_run": {"triggered": 1, "severity": "high", "stressed_domains": ["rates", 3, "fx"]},
        "B_shock": {"triggered": true, "severity": 2, "stressed_domains": "rates"},
        "a_crash": {"triggered": false, "stressed_domains": []},
        "x": null}}})"));
    const auto rows = table_rows(page);
    ASSERT_EQ(rows.size(), 4u);
    struct Row {
        std::vector<std::string> cells;
        Rgba color;
    };
    // Rows follow key byte order, so "B_shock" sorts before "a_crash" and "b_run". Every cell of
    // an active row is in the danger colour and every cell of an inactive row is muted. Domains
    // are joined with ", ".
    const Row expected[] = {
        {{"B_shock", "\u25CF Active", "low", ""}, COLOR_DANGER},
        {{"a_crash", "\u25CB Inactive", "low", ""}, COLOR_MUTED},
        {{"b_run", "\u25CB Inactive", "high", "rates, fx"}, COLOR_MUTED},
        {{"x", "\u25CB Inactive", "low", ""}, COLOR_MUTED},
    };
    for (std::size_t j = 0; j < 4; ++j) {
        EXPECT_EQ(texts_in(*rows[j]), expected[j].cells) << j;
        for (const Element* cell : find_all_kind(*rows[j], Element::Kind::Text)) {
            EXPECT_EQ(cell->text_color, expected[j].color) << j;
        }
    }
    for (const char* title : {"Scenario", "Status", "Severity", "Stressed Domains"}) {
        EXPECT_NE(find_text(page, title), nullptr) << title;
    }
    // The table sits in a box 300 high that takes the full width.
    const Element* box = parent_of(page, styled(page, table_frame_style).at(0));
    EXPECT_EQ(box->height, Length::fixed(300));
    EXPECT_EQ(box->width, Length::fill());
    EXPECT_EQ(box->container_style, nullptr);
    EXPECT_EQ(box->padding, Padding{});

    // A scenarios value that is an empty object, an array or a string gives no rows and shows the
    // note.
    for (const char* scenarios : {R"({})", R"([])", R"("x")"}) {
        const Element empty = view_dashboard(
            with_result(std::string(R"({"scenario_matrix": {"scenarios": )") + scenarios + "}}"));
        EXPECT_TRUE(table_rows(empty).empty()) << scenarios;
        EXPECT_NE(find_text(empty, "No scenario data available."), nullptr) << scenarios;
    }
}

TEST(Dashboard, StressBarsColouredByThresholdsInKeyOrder) {
    // The string "0.9" is read as 0.0. Profiles with an empty latest, no latest, or a value that
    // is not an object get no card, so only baseline and stressed remain, in key order.
    const Element page = view_dashboard(with_result(R"({"stress_profiles": {
        "stressed": {"latest": {"e": 0.66, "d": 0.65, "c": 0.33, "b": 0.32, "a": "0.9"}},
        "baseline": {"latest": {"rates": 1, "credit": -2}},
        "empty": {"latest": {}},
        "no_latest": {"other": 1},
        "not_object": 4}})"));
    const auto cards = stress_cards(page);
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0].title, "baseline");
    EXPECT_EQ(cards[1].title, "stressed");
    ASSERT_TRUE(cards[0].chart && cards[1].chart);
    // Tracing the thresholds: 0.32 is teal, 0.33 and 0.65 are warning, 0.66 is danger; -2 is teal
    // and 1 is danger. Bars are in key order, so credit comes before rates.
    EXPECT_EQ(cards[0].chart->bars,
              (std::vector<BarItem>{{"credit", -2.0, COLOR_TEAL}, {"rates", 1.0, COLOR_DANGER}}));
    EXPECT_EQ(cards[1].chart->bars, (std::vector<BarItem>{{"a", 0.0, COLOR_TEAL},
                                                          {"b", 0.32, COLOR_TEAL},
                                                          {"c", 0.33, COLOR_WARNING},
                                                          {"d", 0.65, COLOR_WARNING},
                                                          {"e", 0.66, COLOR_DANGER}}));
    // Two bars give 100 and five bars give 146, the same heights stress_chart_height gives for
    // those counts.
    EXPECT_EQ(cards[0].height, Length::fixed(100));
    EXPECT_EQ(cards[1].height, Length::fixed(146));
    EXPECT_EQ(find_text(page, "baseline")->text_size, 13.0f);
    // The stress cards sit in a row spaced 12, the same spacing as the stat row.
    const Element* card_row = parent_of(page, styled(page, card_style).back());
    EXPECT_EQ(card_row->kind, Element::Kind::Row);
    EXPECT_EQ(card_row->spacing, 12.0f);

    // Profiles whose latest is empty or missing, and stress_profiles that is empty or an array,
    // all give no card and show the note.
    for (const char* profiles : {R"({"only": {"latest": {}}})", R"({"only": {}})", "{}", "[]"}) {
        const Element none =
            view_dashboard(with_result(std::string(R"({"stress_profiles": )") + profiles + "}"));
        EXPECT_TRUE(stress_cards(none).empty()) << profiles;
        EXPECT_NE(find_text(none, "No stress data available."), nullptr) << profiles;
    }
}

TEST(Dashboard, ChartHeightGrowsWithTheBars) {
    // The height stays at 100 up to three bars and then grows: 4 gives 120, 5 gives 146, 10 gives
    // 276. The cases fit max(100, 26 × bars + 16).
    const std::pair<std::size_t, float> cases[] = {{0, 100}, {1, 100}, {3, 100},
                                                   {4, 120}, {5, 146}, {10, 276}};
    for (const auto& [bars, height] : cases) EXPECT_EQ(stress_chart_height(bars), height) << bars;
}

}  // namespace
}  // namespace talvora
