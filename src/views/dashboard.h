#pragma once

#include <cstddef>

#include "app/state.h"
#include "gui/element.h"

namespace talvora {

// Stress levels from which a domain's bar turns amber, then red.
inline constexpr double STRESS_MEDIUM = 0.33;
inline constexpr double STRESS_HIGH = 0.66;

// The summary of the last analysis: headline figures, the scenario matrix and one domain
// stress chart per stress profile; a short note before any analysis has succeeded.
Element view_dashboard(const App& app);

// The colour of a domain stress bar for its value.
Rgba stress_color(double value);

// The height of a domain stress chart of n bars: a 26-px row per bar, at least 100.
float stress_chart_height(std::size_t bars);

}  // namespace talvora
