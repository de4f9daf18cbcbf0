/*
 * Checks the element tree that view_analysis builds from an AnalysisState and a ScenarioState. The
 * first test covers the run button, status line and result block as the running flag, the error
 * and the result change; the second covers the CSV path input; the third covers the result tab
 * bar. Each test keeps the page in a named local and searches it with the tree finders by text,
 * label or placeholder, so the checks never depend on a child's position.
 */
#include <gtest/gtest.h>

#include "analysis_tree.h"
#include "views/analysis/analysis_page.h"
#include "views/styles.h"

namespace talvora {
namespace {

using tree::all_of;
using tree::button_node;
using tree::input_node;
using tree::parse;
using tree::shows;
using tree::text_node;
using tree::texts;

// Looks up each tab in ALL_RESULT_TABS order by its label and skips any label not found instead of
// adding null, so the size counts the tabs drawn: 0 without a result, 6 with one.
std::vector<const Element*> tab_buttons(const Element& page) {
    std::vector<const Element*> out;
    for (ResultTab tab : ALL_RESULT_TABS) {
        if (const Element* b = button_node(page, result_tab_label(tab))) out.push_back(b);
    }
    return out;
}

TEST(AnalysisPage, RunButtonStatusLineAndResultBlockFollowTheState) {
    struct Case {
        const char* name;
        bool running;
        std::optional<std::string> error;
        bool result;
        const char* run_label;
        const char* status;  // nullptr: no status text
        Rgba status_color;
    };
    // The last two cases show that a result survives both a rerun and a later failure: the six
    // tabs and the scenario section stay while the status line changes.
    const Case cases[] = {
        {"first frame", false, std::nullopt, false, "Run Analysis", nullptr, {}},
        {"first run", true, std::nullopt, false, "Running...", "Running analysis pipeline...",
         COLOR_PRIMARY},
        {"failed run", false, "Input file does not exist.", false, "Run Analysis",
         "Error: Input file does not exist.", COLOR_DANGER},
        {"result", false, std::nullopt, true, "Run Analysis", nullptr, {}},
        {"rerun keeps the result", true, std::nullopt, true, "Running...",
         "Running analysis pipeline...", COLOR_PRIMARY},
        {"failure after success", false, "Analysis failed: HTTP 500", true, "Run Analysis",
         "Error: Analysis failed: HTTP 500", COLOR_DANGER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnalysisState analysis;
        analysis.analysis_running = c.running;
        analysis.analysis_error = c.error;
        // An empty object counts as a result: the page still draws the six tabs and the scenario
        // section for it.
        if (c.result) analysis.analysis_result = parse("{}");
        const Element page = view_analysis(analysis, ScenarioState{});
        EXPECT_EQ(page.kind, Element::Kind::Scrollable);
        EXPECT_EQ(text_node(page, "Analysis")->text_size, 20);

        const Element* run = button_node(page, c.run_label);
        ASSERT_NE(run, nullptr);
        EXPECT_EQ(run->button_style, &primary_button);
        // While running, the button has no press message, so it cannot start a second run;
        // otherwise it sends RunAnalysis.
        EXPECT_EQ(run->on_press.has_value(), !c.running);
        if (!c.running) {
            EXPECT_EQ(run->on_press, Message(Message::RunAnalysis{}));
        }
        EXPECT_EQ(button_node(page, "Browse")->on_press, Message(Message::BrowseCsv{}))
            << "Browse is always pressable";

        // Scans every text for either status prefix, so a case with no status also proves that
        // neither the error line nor the running line appears anywhere.
        bool any_status = false;
        for (const std::string& t : texts(page)) {
            any_status =
                any_status || t.starts_with("Error: ") || t.starts_with("Running analysis");
        }
        if (c.status == nullptr) {
            EXPECT_FALSE(any_status);
        } else {
            const Element* status = text_node(page, c.status);
            ASSERT_NE(status, nullptr);
            EXPECT_EQ(status->text_size, 13);
            EXPECT_EQ(status->text_color, c.status_color);
        }

        EXPECT_EQ(tab_buttons(page).size(), c.result ? 6u : 0u);
        EXPECT_EQ(shows(page, "Event Scenario Modeling"), c.result);
    }
}

TEST(AnalysisPage, PathInputSendsEveryEditAndAnEmptyPathCanRun) {
    AnalysisState analysis;
    analysis.csv_path = "/data/prices.csv";
    Element page = view_analysis(analysis, ScenarioState{});
    const Element* input = input_node(page, "Select a CSV file...");
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->text, "/data/prices.csv");
    EXPECT_EQ(input->text_size, 13);
    EXPECT_EQ(input->input_style, &input_style);
    EXPECT_EQ(input->width, Length::fill());
    // Each edit, including clearing the field, maps to CsvPathChanged with the whole new text,
    // unchanged.
    EXPECT_EQ(input->on_input("/data/p"), Message(Message::CsvPathChanged{"/data/p"}));
    EXPECT_EQ(input->on_input(""), Message(Message::CsvPathChanged{""}));

    // A default state has an empty path and is not running, yet Run is still pressable, so the
    // view does not check the path.
    page = view_analysis(AnalysisState{}, ScenarioState{});
    EXPECT_TRUE(button_node(page, "Run Analysis")->on_press);
}

TEST(AnalysisPage, TabBarMarksTheSelectedTabAndShowsItsContent) {
    // Each mark is a text that only that tab's content shows for an empty result, in
    // ALL_RESULT_TABS order, so finding marks[i] means tab i is displayed.
    const char* marks[] = {"Assets",
                           "No violation data available.",
                           "Insufficient entropy data for chart.",
                           "No changepoint data available.",
                           "Insufficient Hurst data for chart.",
                           "No comparison data available."};
    for (std::size_t selected = 0; selected < ALL_RESULT_TABS.size(); ++selected) {
        SCOPED_TRACE(result_tab_label(ALL_RESULT_TABS[selected]));
        AnalysisState analysis;
        analysis.analysis_result = parse("{}");
        analysis.result_tab = ALL_RESULT_TABS[selected];
        const Element page = view_analysis(analysis, ScenarioState{});
        const auto tabs = tab_buttons(page);
        ASSERT_EQ(tabs.size(), 6u);
        for (std::size_t i = 0; i < tabs.size(); ++i) {
            EXPECT_EQ(tabs[i]->button_style, i == selected ? &primary_button : &ghost_button);
            EXPECT_EQ(tabs[i]->on_press, Message(Message::SelectResultTab{ALL_RESULT_TABS[i]}))
                << "the selected tab stays pressable";
        }
        // Exactly one mark shows, the selected tab's, so the other tabs' content is not in the
        // tree.
        for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(shows(page, marks[i]), i == selected);
    }
    // The tabs stand in one row, in order.
    AnalysisState analysis;
    analysis.analysis_result = parse("{}");
    const Element page = view_analysis(analysis, ScenarioState{});
    const Element* bar = nullptr;
    // The bar is the last Row that has exactly six children with a Button first; later matches
    // overwrite earlier ones.
    for (const Element* r : all_of(page, Element::Kind::Row)) {
        if (r->children.size() == 6 && r->children[0].kind == Element::Kind::Button) bar = r;
    }
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->spacing, 4);
    // texts returns the labels in tree order, which checks the left-to-right order of the tabs.
    EXPECT_EQ(texts(*bar), (std::vector<std::string>{"Overview", "Violations", "Entropy",
                                                     "Change Points", "Hurst", "Comparison"}));
}

}  // namespace
}  // namespace talvora
