/*
 * Builds the Analysis page purely from the analysis and scenario state it is given: an input row
 * with the CSV path, Browse and Run, a status line, and, only once a result is held, the tab bar,
 * the selected tab's content and the scenario section. Every control reports through a Message and
 * never changes state itself, so what is shown always follows the state passed in.
 */
#include "views/analysis/analysis_page.h"

#include "views/analysis/result_tab_content.h"
#include "views/analysis/scenario_section.h"
#include "views/parts.h"
#include "views/styles.h"
#include "views/view.h"

namespace talvora {

namespace {

// While a run is in progress the Run button carries no message, so pressing it sends nothing and a
// second run cannot be started from this row; its label also changes to "Running...".
Element input_row(const std::string& csv_path, bool running) {
    Element path = text_input("Select a CSV file...", csv_path,
                              [](std::string typed) -> Message {
                                  return Message::CsvPathChanged{std::move(typed)};
                              })
                       .with_size(13)
                       .with_padding(Padding::all(5))
                       .with_input_style(input_style);
    Element browse =
        button(text("Browse").with_size(12), Message::BrowseCsv{}).with_button_style(ghost_button);
    std::optional<Message> run;
    if (!running) run = Message::RunAnalysis{};
    Element run_button =
        button(text(running ? "Running..." : "Run Analysis").with_size(13), std::move(run))
            .with_button_style(primary_button);
    return row({std::move(path), std::move(browse), std::move(run_button)})
        .with_spacing(8)
        .with_align_y(AlignY::Center);
}

// One button per entry of ALL_RESULT_TABS, in that order; only the selected tab gets the primary
// style, and each button sends SelectResultTab with its own tab.
Element tab_bar(ResultTab selected) {
    std::vector<Element> tabs;
    tabs.reserve(ALL_RESULT_TABS.size());
    for (ResultTab tab : ALL_RESULT_TABS) {
        tabs.push_back(button(text(std::string(result_tab_label(tab))).with_size(12),
                              Message::SelectResultTab{tab})
                           .with_button_style(tab == selected ? primary_button : ghost_button));
    }
    return row(std::move(tabs)).with_spacing(4);
}

}  // namespace

Element view_analysis(const AnalysisState& analysis, const ScenarioState& scenario) {
    // Without a result a zero-height gap takes the place of the tabs and scenario section, so the
    // page's column keeps the same children either way.
    Element result =
        analysis.analysis_result
            ? column({tab_bar(analysis.result_tab), vertical_gap(8),
                      result_tab_content(*analysis.analysis_result, analysis.result_tab),
                      vertical_gap(24), event_scenario_section(scenario)})
                  .with_spacing(0)
            : vertical_gap(0);
    // status_text is given both the running flag and the last error, and sits between the input
    // row and the results.
    return page_scroll(
        column({title_text("Analysis", 20), vertical_gap(12),
                input_row(analysis.csv_path, analysis.analysis_running),
                status_text(analysis.analysis_running, "Running analysis pipeline...",
                            analysis.analysis_error, 13),
                vertical_gap(12), std::move(result)})
            .with_spacing(4));
}

}  // namespace talvora
