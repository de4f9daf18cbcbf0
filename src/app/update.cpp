/*
 * Acts as the single reducer of application state. std::visit with an Overloaded visitor picks one
 * handler per message kind; the handler changes App in place and may return one background task
 * for the loop. Messages that start long work set a running or loading flag and return a task
 * holding copies of its inputs and the context handle. The matching answer message clears that
 * flag and stores the result or the error. Projection runs and config saves are numbered so that
 * answers to superseded work are dropped. Editor text is folded back into the loaded config
 * document before a save or a section switch.
 */
#include "app/update.h"

#include <algorithm>
#include <type_traits>
#include <utility>

#include "api/projected_outcome.h"
#include "app/overloaded.h"
#include "app/projection_request.h"

namespace talvora {

namespace {

using Result = std::optional<BackgroundTask>;

// A pointer-to-member lets severity and probability share one bounds-checked setter. An index past
// the end, such as a stale index after a removal, is ignored.
void set_event_field(App& app, std::size_t index, double ScenarioEvent::*field, double value) {
    auto& events = app.scenario.scenario_events;
    if (index < events.size()) events[index].*field = value;
}

// The error is stamped with the current save number. A later save has a larger number, so its
// success can clear the error; the save already current when the error appeared cannot. For
// example, an error set while save 3 is pending is stamped 3, and save 3 succeeding leaves it
// shown.
void set_config_error(App& app, std::string text) {
    app.config_error = std::move(text);
    app.config_error_save = app.config_save;
}

// Edits of the editor go into the loaded document before it is saved or another section is
// shown, so neither loses what was typed. A text that does not parse is reported instead.
bool fold_pending_edit(App& app) {
    // With no document loaded or nothing typed, there is nothing to fold, and the caller may go
    // on.
    if (!app.config_value || !app.config_dirty) return true;
    auto folded = fold_section_text(*app.config_value, app.config_section, app.config_text);
    // The caller then stops, so the save or section switch does not happen and the typed text
    // stays in the editor.
    if (!folded) set_config_error(app, std::move(folded.error()));
    return folded.has_value();
}

}  // namespace

std::optional<BackgroundTask> update(App& app, Message message) {
    AnalysisState& analysis = app.analysis;
    ScenarioState& scenario = app.scenario;

    return std::visit(
        Overloaded{
            [&](Message::Navigate& m) -> Result {
                app.page = m.page;
                return std::nullopt;
            },
            [&](Message::CsvPathChanged& m) -> Result {
                analysis.csv_path = std::move(m.text);
                return std::nullopt;
            },
            [&](Message::BrowseCsv&) -> Result { return BackgroundTask::PickCsvFile{}; },
            [&](Message::CsvPicked& m) -> Result {
                if (m.path) analysis.csv_path = std::move(*m.path);
                return std::nullopt;
            },
            [&](Message::RunAnalysis&) -> Result {
                // The previous analysis_result is kept while the new run is in progress.
                analysis.analysis_running = true;
                analysis.analysis_error.reset();
                return BackgroundTask::RunAnalysis{analysis.csv_path, app.context};
            },
            [&](Message::AnalysisFinished& m) -> Result {
                analysis.analysis_running = false;
                if (m.result) {
                    analysis.analysis_result = std::move(*m.result);
                    analysis.analysis_error.reset();
                } else {
                    // On failure the earlier result stays stored next to the new error.
                    analysis.analysis_error = std::move(m.result.error());
                }
                return std::nullopt;
            },
            [&](Message::SelectResultTab& m) -> Result {
                analysis.result_tab = m.tab;
                return std::nullopt;
            },
            [&](Message::EventSearchChanged& m) -> Result {
                scenario.event_search = std::move(m.text);
                return std::nullopt;
            },
            [&](Message::AddScenarioEvent& m) -> Result {
                const auto& catalog = scenario.event_catalog;
                // An unknown id adds nothing. A known id is appended each time, so the same
                // catalogue event can appear twice.
                auto entry = std::find_if(catalog.begin(), catalog.end(),
                                          [&](const CatalogEvent& e) { return e.id == m.id; });
                if (entry == catalog.end()) return std::nullopt;
                // A new event starts at the default severity and probability, with its timing
                // taken from the catalogue entry.
                scenario.scenario_events.push_back(ScenarioEvent{
                    .event_id = entry->id,
                    .name = entry->name,
                    .severity = DEFAULT_EVENT_SEVERITY,
                    .probability = DEFAULT_EVENT_PROBABILITY,
                    .timing_days = entry->default_timing_days,
                });
                return std::nullopt;
            },
            [&](Message::RemoveScenarioEvent& m) -> Result {
                auto& events = scenario.scenario_events;
                if (m.index < events.size()) {
                    events.erase(events.begin() + static_cast<std::ptrdiff_t>(m.index));
                }
                return std::nullopt;
            },
            [&](Message::SetEventSeverity& m) -> Result {
                set_event_field(app, m.index, &ScenarioEvent::severity, m.value);
                return std::nullopt;
            },
            [&](Message::SetEventProbability& m) -> Result {
                set_event_field(app, m.index, &ScenarioEvent::probability, m.value);
                return std::nullopt;
            },
            [&](Message::ScenarioNameChanged& m) -> Result {
                scenario.scenario_name = std::move(m.text);
                return std::nullopt;
            },
            [&](Message::ClearScenario&) -> Result {
                scenario.scenario_events.clear();
                scenario.scenario_name.clear();
                scenario.projection.reset();
                return std::nullopt;
            },
            [&](Message::RunProjection&) -> Result {
                scenario.projection_running = true;
                scenario.projection_error.reset();
                // The request is built from the current scenario. ++projection_run numbers this
                // run, so any answer to an earlier run no longer matches.
                return BackgroundTask::ProjectScenario{
                    build_projection_request(scenario.scenario_name, scenario.scenario_events),
                    app.context, ++scenario.projection_run};
            },
            [&](Message::ProjectionFinished& m) -> Result {
                // For example, runs 1 and 2 are started and run 1 answers last: 1 != 2, so it is
                // dropped, and the running flag stays set until run 2's answer arrives.
                if (m.run != scenario.projection_run) return std::nullopt;  // superseded
                scenario.projection_running = false;
                if (!m.result) {
                    scenario.projection_error = std::move(m.result.error());
                    return std::nullopt;
                }
                // A reply that cannot be read as an outcome becomes a prefixed error, while the
                // previous projection stays.
                auto outcome = read_projected_outcome(*m.result);
                if (outcome) {
                    scenario.projection = std::move(*outcome);
                    scenario.projection_error.reset();
                } else {
                    scenario.projection_error =
                        "Failed to parse projection result: " + outcome.error();
                }
                return std::nullopt;
            },
            [&](Message::LoadConfig&) -> Result {
                app.config_loading = true;
                return BackgroundTask::LoadConfig{app.context};
            },
            [&](Message::ConfigLoaded& m) -> Result {
                app.config_loading = false;
                if (m.result) {
                    // The section text is taken before the result is moved into config_value.
                    app.config_text = section_text(*m.result, app.config_section);
                    app.config_value = std::move(*m.result);
                    // Loading replaces the editor text, so any earlier unsaved mark no longer
                    // applies.
                    app.config_dirty = false;
                } else {
                    set_config_error(app, std::move(m.result.error()));
                }
                return std::nullopt;
            },
            [&](Message::SaveConfig&) -> Result {
                // Without a loaded document, or when folding fails, no task is sent and
                // config_save is not advanced.
                if (!app.config_value || !fold_pending_edit(app)) return std::nullopt;
                // Snapshots the edit count so that the answer can tell whether typing happened
                // after this save began.
                app.config_edits_saving = app.config_edits;
                return BackgroundTask::SaveConfig{*app.config_value, app.context,
                                                  ++app.config_save};
            },
            [&](Message::ConfigSaved& m) -> Result {
                // Only the latest save's answer decides: its document supersedes the earlier ones'.
                if (m.save != app.config_save) return std::nullopt;
                if (m.result) {
                    // For example, a save begins at 5 edits and two more are typed (7); on success
                    // the editor stays marked unsaved.
                    if (app.config_edits == app.config_edits_saving) app.config_dirty = false;
                    if (app.config_error_save < m.save) app.config_error.reset();
                } else {
                    set_config_error(app, std::move(m.result.error()));
                }
                return std::nullopt;
            },
            [&](Message::SelectConfigSection& m) -> Result {
                // Folding first puts the typed text into the old section; on failure the editor
                // stays on that section.
                if (!fold_pending_edit(app)) return std::nullopt;
                app.config_section = m.section;
                // With no document loaded, the editor text is left as it is.
                if (app.config_value) app.config_text = section_text(*app.config_value, m.section);
                return std::nullopt;
            },
            [&](Message::ConfigTextChanged& m) -> Result {
                app.config_text = std::move(m.text);
                app.config_dirty = true;
                // Each change is counted so that a save's answer can detect typing that came after
                // the save began.
                ++app.config_edits;
                return std::nullopt;
            },
        },
        message.value);
}

}  // namespace talvora
