/*
 * Checks the event-scenario section: the searchable event catalogue, the scenario builder with its
 * per-event cards, and the projection results. Each is built from a ScenarioState or a
 * ProjectedOutcome and inspected as an Element tree. Search goes through matching_events with
 * EVENT_LIST_LIMIT, and its results feed event_search_card, whose Add buttons carry the Message
 * values the tests compare. event_scenario_section places the search and builder cards side by
 * side. projection_results turns an outcome into a risk gauge, a peak-stress bar chart and a
 * trajectory area chart, dropping either chart when its data is too thin.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "analysis_tree.h"
#include "views/analysis/event_filter.h"
#include "views/analysis/scenario_section.h"
#include "views/styles.h"
#include "widgets/chart/charts.h"

namespace talvora {
namespace {

using tree::all_of;
using tree::button_node;
using tree::input_node;
using tree::programs;
using tree::shows;
using tree::text_node;
using tree::texts;

std::vector<CatalogEvent> numbered_catalog(int n) {
    std::vector<CatalogEvent> out;
    for (int i = 0; i < n; ++i) {
        // Events are named "Event 0", "Event 1" and so on, with ids event_0 onward and all in
        // category Macro, so name order equals catalogue order.
        out.push_back({"event_" + std::to_string(i), "Event " + std::to_string(i), "Macro", 3});
    }
    return out;
}

// The names the event list shows, in order: the first text of each row that ends in an
// "Add" or "Added" button.
std::vector<std::string> listed_names(const Element& section) {
    std::vector<std::string> out;
    for (const Element* r : all_of(section, Element::Kind::Row)) {
        // Only rows whose last child is a button labelled "Add" or "Added" count as event rows;
        // header and other rows are skipped.
        if (r->children.empty() || r->children.back().kind != Element::Kind::Button) continue;
        const auto label = texts(r->children.back());
        if (label != std::vector<std::string>{"Add"} && label != std::vector<std::string>{"Added"})
            continue;
        // The event's name is the row's first text, ahead of the button label.
        out.push_back(texts(*r).at(0));
    }
    return out;
}

ScenarioState with_catalog(std::vector<CatalogEvent> catalog) {
    // Returns an otherwise default state holding only the given catalogue.
    ScenarioState s;
    s.event_catalog = std::move(catalog);
    return s;
}

TEST(EventSearch, EmptySearchListsTheFirstTwentyInCatalogueOrder) {
    // With 25 events and an empty search, only the first 20 are listed.
    const ScenarioState s = with_catalog(numbered_catalog(25));
    const Element section = event_scenario_section(s);
    std::vector<std::string> expected;
    for (int i = 0; i < 20; ++i) expected.push_back("Event " + std::to_string(i));
    EXPECT_EQ(listed_names(section), expected);
    const Element* input = input_node(section, "Search events...");
    ASSERT_NE(input, nullptr);
    // Typing in the search box sends EventSearchChanged carrying the raw text.
    EXPECT_EQ(input->on_input("Ev"), Message(Message::EventSearchChanged{"Ev"}));
}

TEST(EventSearch, SearchFiltersByNameOrCategoryIgnoringCase) {
    const std::vector<CatalogEvent> catalog = {
        {"depeg", "Major stablecoin depeg", "Liquidity", 3},
        {"hack", "Major exchange hack", "Security", 1},
        {"freeze", "Exchange halts withdrawals", "Liquidity", 2},
        {"strasse", "Straße closure", "Narrative", 5},
        {"kelvin", "Kelvin scale", "Macro", 1},
    };
    struct Case {
        const char* search;
        std::vector<std::string> ids;
    };
    // Matching is a case-folded substring test on name or category, and results keep catalogue
    // order. "liquid" finds both Liquidity events by category. "major " keeps its trailing space
    // and still matches. Full folding makes "strasse" match "Straße" and the Kelvin sign match
    // "Kelvin".
    const Case cases[] = {
        {"", {"depeg", "hack", "freeze", "strasse", "kelvin"}},
        {"EXCHANGE", {"hack", "freeze"}},
        {"liquid", {"depeg", "freeze"}},  // by category
        {"major ", {"depeg", "hack"}},
        {"SECURITY", {"hack"}},
        {"strasse", {"strasse"}},  // full folding: ß is ss
        {"STRASSE CL", {"strasse"}},
        {"\u212Aelvin", {"kelvin"}},  // the Kelvin sign folds to k
        {"nothing like it", {}},
        {" ", {"depeg", "hack", "freeze", "strasse", "kelvin"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.search);
        std::vector<std::string> ids;
        // matching_events returns pointers into catalog, so catalog must outlive the loop.
        for (const CatalogEvent* e : matching_events(catalog, c.search, EVENT_LIST_LIMIT)) {
            ids.push_back(e->id);
        }
        EXPECT_EQ(ids, c.ids);
    }
}

TEST(EventSearch, ListShowsTheFirstTwentyMatches) {
    std::vector<CatalogEvent> catalog = numbered_catalog(60);
    // Every even index becomes Security, giving 30 matches for "secu". Only the first 20, Event 0
    // through Event 38, are listed.
    for (int i = 0; i < 60; i += 2) catalog[i].category = "Security";
    ScenarioState s = with_catalog(catalog);
    s.event_search = "secu";
    std::vector<std::string> expected;
    for (int i = 0; i < 40; i += 2) expected.push_back("Event " + std::to_string(i));
    EXPECT_EQ(listed_names(event_scenario_section(s)), expected);
}

TEST(EventSearch, EventsInTheScenarioShowADisabledAdded) {
    ScenarioState s = with_catalog(numbered_catalog(3));
    s.scenario_events.push_back({"event_1", "Event 1", 0.5, 0.5, 3});
    // event_search_card is called directly with the state's search text, catalogue and scenario
    // events.
    const Element list = event_search_card(s.event_search, s.event_catalog, s.scenario_events);
    const auto buttons = all_of(list, Element::Kind::Button);
    ASSERT_EQ(buttons.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const Element& b = *buttons[i];
        const Element& label = *all_of(b, Element::Kind::Text).at(0);
        EXPECT_EQ(label.text_size, 11);
        // event_1 is already in the scenario, so its button reads "Added", has no on_press and
        // uses ghost_button. The others stay live primary buttons that send AddScenarioEvent with
        // their id.
        if (i == 1) {
            EXPECT_EQ(label.text, "Added");
            EXPECT_EQ(label.text_color, COLOR_MUTED);
            EXPECT_FALSE(b.on_press);
            EXPECT_EQ(b.button_style, &ghost_button);
        } else {
            EXPECT_EQ(label.text, "Add");
            EXPECT_FALSE(label.text_color) << "the colour comes from the look";
            EXPECT_EQ(b.on_press, Message(Message::AddScenarioEvent{"event_" + std::to_string(i)}));
            EXPECT_EQ(b.button_style, &primary_button);
        }
    }
    // Ids match byte for byte only.
    s.scenario_events[0].event_id = "EVENT_1";
    const Element relisted = event_search_card("", s.event_catalog, s.scenario_events);
    EXPECT_EQ(button_node(relisted, "Added"), nullptr);
}

TEST(ScenarioBuilder, RunProjectionNeedsAnEventAndNothingElse) {
    ScenarioState s = with_catalog(numbered_catalog(2));
    // With two catalogue events but none in the scenario, Run Projection has no handler.
    const Element empty = scenario_builder_card(s);
    const Element* run = button_node(empty, "Run Projection");
    ASSERT_NE(run, nullptr);
    EXPECT_FALSE(run->on_press);
    EXPECT_EQ(run->button_style, &primary_button);
    const auto areas = all_of(empty, Element::Kind::Scrollable);
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(areas[0]->height, Length::fixed(280));
    // The builder's events sit in a 280-high scrollable, whose inner column stays empty while
    // there are no events.
    EXPECT_TRUE(areas[0]->children.at(0).children.empty());
    // Clear sends ClearScenario even with nothing to clear.
    EXPECT_EQ(button_node(empty, "Clear")->on_press, Message(Message::ClearScenario{}));

    s.scenario_events.push_back({"event_0", "Event 0", 0.5, 0.5, 3});
    // A running projection does not disable the button; one event is enough to enable it.
    s.projection_running = true;
    const Element running = scenario_builder_card(s);
    EXPECT_EQ(button_node(running, "Run Projection")->on_press, Message(Message::RunProjection{}));
}

TEST(ScenarioBuilder, ProjectionStatusUnderTheButton) {
    struct Case {
        bool running;
        std::optional<std::string> error;
        const char* shown;
        Rgba color;
    };
    // Running takes precedence over an error: while running, only "Running projection..." shows,
    // in primary. Otherwise an error shows as "Error: " plus its text, in danger. With neither, no
    // status text is drawn.
    const Case cases[] = {
        {true, std::nullopt, "Running projection...", COLOR_PRIMARY},
        {true, "Projection failed: HTTP 500", "Running projection...", COLOR_PRIMARY},
        {false, "Projection failed: HTTP 500", "Error: Projection failed: HTTP 500", COLOR_DANGER},
        {false, std::nullopt, nullptr, {}},
    };
    for (const Case& c : cases) {
        ScenarioState s;
        s.projection_running = c.running;
        s.projection_error = c.error;
        const Element card = scenario_builder_card(s);
        bool any_status = false;
        // Any text that looks like a status counts, so the last case catches a stray status
        // anywhere in the card.
        for (const std::string& t : texts(card)) {
            any_status = any_status || t.starts_with("Error: ") || t == "Running projection...";
        }
        if (c.shown == nullptr) {
            EXPECT_FALSE(any_status);
            continue;
        }
        const Element* status = text_node(card, c.shown);
        ASSERT_NE(status, nullptr) << c.shown;
        EXPECT_EQ(status->text_size, 12);
        EXPECT_EQ(status->text_color, c.color);
    }
}

// Pointers into a card's tree, valid only while that card lives.
struct Level {
    const Element* slider;
    const Element* value;
};

// The slider and value text of a card's "Severity" or "Probability" row.
Level level_of(const Element& card, std::string_view label) {
    // A level row has exactly three children: the label text, the slider and the percent text.
    for (const Element* r : all_of(card, Element::Kind::Row)) {
        if (r->children.size() == 3 && r->children[0].text == label) {
            return {&r->children[1], &r->children[2]};
        }
    }
    return {nullptr, nullptr};
}

TEST(EventCard, SliderPositionAndPercentText) {
    struct Case {
        double value;
        float position;
        const char* percent;
    };
    // The slider position is the value narrowed to float and clamped to 0..1, with NaN becoming 0.
    // The percent text is the unclamped value times 100, rounded half to even: 1.5 shows 150%,
    // 0.125 shows 12% and 0.375 shows 38%. The two values near 0.3 both read 30%, but their slider
    // positions differ in the last float bit.
    const Case cases[] = {
        {0.5, 0.5f, "50%"},
        {0.30000001192092896, 0.3f, "30%"},
        {0.29999998211860657, 0.29999998f, "30%"},
        {1.5, 1.0f, "150%"},
        {-0.2, 0.0f, "-20%"},
        {0.125, 0.125f, "12%"},  // ties go to the even neighbour
        {0.375, 0.375f, "38%"},
        {std::numeric_limits<double>::quiet_NaN(), 0.0f, "NaN%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Probability is fixed at 0.5, so every case also checks that it still reads 50%.
        const Element card = event_card({"id", "Name", c.value, 0.5, 1}, 0);
        const Level severity = level_of(card, "Severity");
        ASSERT_TRUE(severity.slider && severity.value);
        EXPECT_EQ(severity.slider->value, c.position);
        EXPECT_EQ(severity.value->text, c.percent);
        const Level probability = level_of(card, "Probability");
        ASSERT_TRUE(probability.slider);
        EXPECT_EQ(probability.value->text, "50%");
    }
}

TEST(EventCard, MessagesCarryTheIndexFromTheCaller) {
    const Element card = event_card({"id", "Exchange hack", 0.5, 0.5, 1}, 3);
    EXPECT_TRUE(shows(card, "Exchange hack"));
    EXPECT_EQ(card.container_style, &event_card_style);
    const Level severity = level_of(card, "Severity");
    const Level probability = level_of(card, "Probability");
    ASSERT_TRUE(severity.slider && probability.slider);
    EXPECT_EQ(severity.slider->range_min, 0.0f);
    EXPECT_EQ(severity.slider->range_max, 1.0f);
    EXPECT_EQ(severity.slider->step, 0.01f);
    EXPECT_EQ(severity.slider->height, Length::fixed(16));
    // The index given to event_card (3) goes into every message. The severity slider's float value
    // is widened to double, so the message holds double(0.7f), not 0.7.
    EXPECT_EQ(severity.slider->on_slide(0.7f),
              Message(Message::SetEventSeverity{3, static_cast<double>(0.7f)}));
    EXPECT_EQ(probability.slider->on_slide(0.25f), Message(Message::SetEventProbability{3, 0.25}));
    EXPECT_EQ(button_node(card, "\u2715")->on_press, Message(Message::RemoveScenarioEvent{3}));
    // The icon and the sliders say what they act on.
    EXPECT_EQ(accessible_name_of(*button_node(card, "\u2715")), "Remove Exchange hack");
    // Each slider's accessible name joins the event name with the level it sets.
    EXPECT_EQ(accessible_name_of(*severity.slider), "Exchange hack Severity");
    EXPECT_EQ(accessible_name_of(*probability.slider), "Exchange hack Probability");

    ScenarioState s;
    // Inside scenario_builder_card each card's index is its position in scenario_events, so the
    // remove buttons send 0 and 1.
    s.scenario_events = {{"a", "First", 0.5, 0.5, 1}, {"b", "Second", 0.5, 0.5, 1}};
    const auto removes = [&] {
        std::vector<Message> out;
        const Element builder = scenario_builder_card(s);
        for (const Element* b : all_of(builder, Element::Kind::Button)) {
            if (texts(*b) == std::vector<std::string>{"\u2715"}) out.push_back(*b->on_press);
        }
        return out;
    }();
    EXPECT_EQ(removes, (std::vector<Message>{Message::RemoveScenarioEvent{0},
                                             Message::RemoveScenarioEvent{1}}));
}

ProjectedOutcome outcome() {
    // A fixture outcome with four peak-stress domains on both sides of the colour thresholds and
    // two trajectories of different lengths.
    ProjectedOutcome p;
    p.risk_score = 42;
    p.regime_classification = "stressed";
    p.narrative = "Credit leads.";
    p.peak_stress = {{"rates", 0.2}, {"credit", 0.66}, {"equity", 0.33}, {"fx", 0.3299}};
    p.domain_trajectories = {{"credit", {{0, 0.1}, {1, 0.4}, {2, 0.2}}},
                             {"rates", {{0, 0.1}, {1, 0.2}, {2, 0.3}, {3, 0.2}, {4, 0.1}}}};
    return p;
}

TEST(ProjectionResults, GaugeClampsTheScoreAndCarriesTheCaption) {
    // 140 is clamped to 100 and -5 to 0; the gauge's caption is the regime classification.
    for (const auto& [score, shown] : {std::pair{42.0, 42.0}, {140.0, 100.0}, {-5.0, 0.0}}) {
        ProjectedOutcome p = outcome();
        p.risk_score = score;
        const Element results = projection_results(p);
        const auto gauges = programs<RiskGauge>(results);
        ASSERT_EQ(gauges.size(), 1u);
        EXPECT_EQ(gauges[0].program->value, shown);
        EXPECT_EQ(gauges[0].program->label, "stressed");
        EXPECT_EQ(gauges[0].node->width, Length::fixed(160));
        EXPECT_EQ(gauges[0].node->height, Length::fixed(160));
    }
}

TEST(ProjectionResults, PeakStressBarsInKeyOrderWithThresholdColours) {
    const Element results = projection_results(outcome());
    const auto bars = programs<BarChart>(results);
    ASSERT_EQ(bars.size(), 1u);
    // Bars come in key order, not sorted by value. 0.66 is drawn danger and 0.33 warning, while
    // 0.3299 and 0.2 stay teal.
    EXPECT_EQ(bars[0].program->bars, (std::vector<BarItem>{{"credit", 0.66, COLOR_DANGER},
                                                           {"equity", 0.33, COLOR_WARNING},
                                                           {"fx", 0.3299, COLOR_TEAL},
                                                           {"rates", 0.2, COLOR_TEAL}}));
    EXPECT_EQ(bars[0].node->width, Length::fill());
    EXPECT_TRUE(shows(results, "Credit leads."));
    EXPECT_EQ(text_node(results, "Credit leads.")->text_size, 13);

    // Height rises by 26 per bar: 3 bars give 94 and 10 give 276, while a single bar gives 80.
    for (const auto& [count, height] : {std::pair{1, 80.0f}, {3, 94.0f}, {10, 276.0f}}) {
        ProjectedOutcome p = outcome();
        p.peak_stress.clear();
        for (int i = 0; i < count; ++i) p.peak_stress["d" + std::to_string(i)] = 0.5;
        const Element sized = projection_results(p);
        EXPECT_EQ(programs<BarChart>(sized).at(0).node->height, Length::fixed(height));
    }

    ProjectedOutcome none = outcome();
    none.peak_stress.clear();
    const Element without = projection_results(none);
    // With no peak stress the bar chart is dropped, but its heading still shows.
    EXPECT_TRUE(programs<BarChart>(without).empty());
    EXPECT_TRUE(shows(without, "Peak Stress by Domain"));
}

TEST(ProjectionResults, TrajectoriesCycleThePaletteAndLabelByTheLongest) {
    const Element results = projection_results(outcome());
    const auto charts = programs<AreaChart>(results);
    ASSERT_EQ(charts.size(), 1u);
    const AreaChart& chart = *charts[0].program;
    ASSERT_EQ(chart.series.size(), 2u);
    // credit and rates take palette colours 0 and 1, following key order.
    EXPECT_EQ(chart.series[0], (AreaSeries{"credit", {0.1, 0.4, 0.2}, STRESS_PALETTE[0]}));
    EXPECT_EQ(chart.series[1].name, "rates");
    EXPECT_EQ(chart.series[1].color, STRESS_PALETTE[1]);
    // Labels run from D0 to the length of the longest trajectory, here rates with five points.
    EXPECT_EQ(chart.labels, (std::vector<std::string>{"D0", "D1", "D2", "D3", "D4"}));
    EXPECT_EQ(charts[0].node->height, Length::fixed(200));

    ProjectedOutcome seven = outcome();
    seven.domain_trajectories.clear();
    for (int i = 0; i < 7; ++i)
        seven.domain_trajectories["d" + std::to_string(i)] = {{0, 1}, {1, 2}};
    const Element seven_results = projection_results(seven);
    const auto cycled = programs<AreaChart>(seven_results);
    ASSERT_EQ(cycled.size(), 1u);
    ASSERT_EQ(cycled[0].program->series.size(), 7u);
    for (std::size_t k = 0; k < 7; ++k) {
        // The palette cycles every six, so the seventh trajectory reuses STRESS_PALETTE[0].
        EXPECT_EQ(cycled[0].program->series[k].color, STRESS_PALETTE[k % 6]);
    }

    // Neither an empty set of trajectories nor trajectories of one point each give a chart; the
    // heading remains either way.
    for (auto trajectories : {std::map<std::string, std::vector<TrajectoryPoint>>{},
                              std::map<std::string, std::vector<TrajectoryPoint>>{
                                  {"a", {{0, 0.1}}}, {"b", {{0, 0.2}}}}}) {
        ProjectedOutcome p = outcome();
        p.domain_trajectories = trajectories;
        const Element flat = projection_results(p);
        EXPECT_TRUE(programs<AreaChart>(flat).empty());
        EXPECT_TRUE(shows(flat, "Domain Stress Trajectories"));
    }
}

TEST(ScenarioSection, ShowsEverythingWithAnEmptyCatalogue) {
    const Element section = event_scenario_section(ScenarioState{});
    for (const char* s : {"Event Scenario Modeling", "Event Search", "Scenario Builder"}) {
        EXPECT_TRUE(shows(section, s)) << s;
    }
    // Both inputs exist even with an empty catalogue. The scenario name input sends
    // ScenarioNameChanged with the raw text.
    EXPECT_NE(input_node(section, "Search events..."), nullptr);
    EXPECT_NE(input_node(section, "Scenario name..."), nullptr);
    EXPECT_EQ(input_node(section, "Scenario name...")->on_input("Q3"),
              Message(Message::ScenarioNameChanged{"Q3"}));
    EXPECT_FALSE(button_node(section, "Run Projection")->on_press);
    const auto areas = all_of(section, Element::Kind::Scrollable);
    // The first scrollable (300) holds the event list and the second (280) the builder's events.
    ASSERT_EQ(areas.size(), 2u);
    EXPECT_EQ(areas[0]->height, Length::fixed(300));
    EXPECT_EQ(areas[1]->height, Length::fixed(280));
    // The two cards share the row 2 to 3.
    std::vector<Length> widths;
    for (const Element* c : all_of(section, Element::Kind::Container)) {
        if (c->container_style == &card_style) widths.push_back(c->width);
    }
    EXPECT_EQ(widths, (std::vector<Length>{Length::portion(2), Length::portion(3)}));
    // A default state draws no risk gauge.
    EXPECT_TRUE(programs<RiskGauge>(section).empty());
}

}  // namespace
}  // namespace talvora
