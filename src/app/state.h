#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "api/context.h"
#include "api/projected_outcome.h"
#include "app/scenario.h"
#include "app/selectors.h"
#include "json/json.h"

namespace talvora {

struct AnalysisState {
    std::string csv_path;
    std::optional<std::string> analysis_error;
    std::optional<Json> analysis_result;
    bool analysis_running = false;
    ResultTab result_tab = ResultTab::Overview;
};

struct ScenarioState {
    std::string event_search;
    std::vector<CatalogEvent> event_catalog;
    std::string scenario_name;
    std::vector<ScenarioEvent> scenario_events;
    std::optional<ProjectedOutcome> projection;
    std::optional<std::string> projection_error;
    bool projection_running = false;
    // Runs are numbered as they start; an answer to a run that a later one superseded is
    // dropped, so answers arriving out of order never show an older scenario's projection.
    std::uint64_t projection_run = 0;
};

// The whole application state; changed only by update().
struct App {
    AnalysisState analysis;
    ScenarioState scenario;
    std::string config_text;
    std::optional<std::string> config_error;
    std::optional<Json> config_value;
    bool config_loading = false;
    bool config_dirty = false;
    // Saves are numbered as they start, and only the answer to the latest one speaks for the
    // editor. It clears the unsaved mark only when nothing was typed after that save began
    // (edits are counted), and the error line only when the error is older than that save.
    std::uint64_t config_edits = 0;
    std::uint64_t config_save = 0;          // the latest save's number; 0 before any
    std::uint64_t config_edits_saving = 0;  // edits the latest save holds
    std::uint64_t config_error_save = 0;    // the latest save's number when the error was set
    ConfigSection config_section = ConfigSection::Envelopes;
    ContextHandle context;
    Page page = Page::Dashboard;
};

}  // namespace talvora
