#pragma once

#include <cstddef>

#include "app/state.h"
#include "gui/element.h"

namespace talvora {

// The summary of the last analysis: headline figures, the scenario matrix and one domain
// stress chart per stress profile; a short note before any analysis has succeeded.
Element view_dashboard(const App& app);

// The height of a domain stress chart of n bars: a 26-px row per bar, at least 100.
float stress_chart_height(std::size_t bars);

}  // namespace talvora
