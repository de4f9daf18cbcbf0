#pragma once

#include "app/state.h"
#include "gui/element.h"

namespace talvora {

// The Analysis page: the CSV input row, the run status, and once a result is held the result
// tabs and the event scenario section, all in one vertical scroll area.
Element view_analysis(const AnalysisState& analysis, const ScenarioState& scenario);

}  // namespace talvora
