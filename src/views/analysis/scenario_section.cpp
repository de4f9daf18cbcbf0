/*
 * Lays out the scenario section: a title over a row of two cards, event search on the left and the
 * scenario builder on the right, sharing the row's width in the ratio 2:3 and aligned to their
 * tops.
 */
#include "views/analysis/scenario_section.h"

#include "views/parts.h"
#include "views/styles.h"

namespace talvora {

Element event_scenario_section(const ScenarioState& scenario) {
    // The search card gets only the search text, the catalogue and the scenario's events, while
    // the builder gets the whole scenario state.
    Element search = container(event_search_card(scenario.event_search, scenario.event_catalog,
                                                 scenario.scenario_events))
                         .with_width(Length::portion(2))
                         .with_padding(Padding::all(12))
                         .with_container_style(card_style);
    Element builder = container(scenario_builder_card(scenario))
                          .with_width(Length::portion(3))
                          .with_padding(Padding::all(12))
                          .with_container_style(card_style);
    // After the 12 px gap, portions 2 and 3 split the rest of the width; 1000 px would give 400 to
    // search and 600 to the builder.
    Element cards = row({std::move(search), horizontal_gap(12), std::move(builder)})
                        .with_spacing(0)
                        .with_align_y(AlignY::Top);
    return column({title_text("Event Scenario Modeling", 16), vertical_gap(8), std::move(cards)})
        .with_spacing(0);
}

}  // namespace talvora
