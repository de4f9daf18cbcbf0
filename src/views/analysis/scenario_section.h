#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "api/projected_outcome.h"
#include "app/scenario.h"
#include "app/state.h"
#include "gui/color.h"
#include "gui/element.h"

namespace talvora {

// At most this many catalogue entries are listed, whatever the catalogue's size.
inline constexpr std::size_t EVENT_LIST_LIMIT = 20;
// Colours of the trajectory series, taken in turn.
inline constexpr std::array<Rgba, 6> STRESS_PALETTE = {
    Rgba{20.0f / 255.0f, 115.0f / 255.0f, 230.0f / 255.0f, 1.0f},
    Rgba{0.0f, 0.82f, 0.82f, 1.0f},
    Rgba{1.0f, 0.62f, 0.04f, 1.0f},
    Rgba{0.69f, 0.35f, 0.95f, 1.0f},
    Rgba{0.2f, 0.78f, 0.35f, 1.0f},
    Rgba{1.0f, 0.27f, 0.23f, 1.0f},
};

// The lower part of the Analysis page: event search, scenario builder and the projected
// outcome.
Element event_scenario_section(const ScenarioState& scenario);

// Its parts, each given only what it shows.
Element event_search_card(const std::string& search, const std::vector<CatalogEvent>& catalog,
                          const std::vector<ScenarioEvent>& scenario_events);
Element event_row(const CatalogEvent& event, bool in_scenario);
Element scenario_builder_card(const ScenarioState& scenario);
// The card of the scenario event at `index` of the scenario's list.
Element event_card(const ScenarioEvent& event, std::size_t index);
Element projection_results(const ProjectedOutcome& outcome);

}  // namespace talvora
