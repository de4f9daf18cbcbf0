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
    // Edits typed so far, and how many of them the last started save holds: an answer to a
    // save clears the unsaved mark only when nothing was typed after that save began.
    std::uint64_t config_edits = 0;
    std::uint64_t config_edits_saving = 0;
    ConfigSection config_section = ConfigSection::Envelopes;
    ContextHandle context;
    Page page = Page::Dashboard;
};

}  // namespace talvora
