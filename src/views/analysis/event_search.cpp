/*
 * Builds the event search card: a search box and, below it, a fixed-height scrolling list of at
 * most EVENT_LIST_LIMIT catalogue entries matching the text. Each entry has an Add button, or an
 * inactive "Added" button when an event with the same id is already in the scenario. Typing sends
 * EventSearchChanged, so the list follows the search text held in the state.
 */
#include <algorithm>

#include "views/analysis/event_filter.h"
#include "views/analysis/scenario_section.h"
#include "views/parts.h"
#include "views/styles.h"

namespace talvora {

// The labels column fills the width, which pushes the button to the row's right edge.
Element event_row(const CatalogEvent& event, bool in_scenario) {
    Element labels = column({text(event.name).with_size(12).with_color(COLOR_TEXT),
                             text(event.category).with_size(10).with_color(COLOR_MUTED)})
                         .with_spacing(2)
                         .with_width(Length::fill());
    // "Added" carries no message, so an event already in the scenario cannot be added again from
    // this list.
    Element add = in_scenario
                      ? button(text("Added").with_size(11).with_color(COLOR_MUTED), std::nullopt)
                            .with_button_style(ghost_button)
                      : button(text("Add").with_size(11), Message::AddScenarioEvent{event.id})
                            .with_button_style(primary_button);
    return container(row({std::move(labels), std::move(add)})
                         .with_padding(Padding{6, 8, 6, 8})
                         .with_spacing(0)
                         .with_align_y(AlignY::Center));
}

Element event_search_card(const std::string& search, const std::vector<CatalogEvent>& catalog,
                          const std::vector<ScenarioEvent>& scenario_events) {
    Element input = text_input("Search events...", search,
                               [](std::string typed) -> Message {
                                   return Message::EventSearchChanged{std::move(typed)};
                               })
                        .with_size(13)
                        .with_padding(Padding::all(5))
                        .with_input_style(input_style);

    std::vector<Element> rows;
    // matching_events returns pointers into catalog; they are used at once here, while the
    // catalogue is still alive.
    for (const CatalogEvent* event : matching_events(catalog, search, EVENT_LIST_LIMIT)) {
        // A linear scan of the scenario for each listed entry: with 20 entries and m scenario
        // events that is at most 20·m id comparisons per build.
        const bool held =
            std::any_of(scenario_events.begin(), scenario_events.end(),
                        [&](const ScenarioEvent& e) { return e.event_id == event->id; });
        rows.push_back(event_row(*event, held));
    }
    // The list is held at 300 px; more rows scroll inside it.
    Element list = scrollable(column(std::move(rows)).with_spacing(2).with_width(Length::fill()))
                       .with_width(Length::fill())
                       .with_height(Length::fixed(300));
    return column({title_text("Event Search", 14), vertical_gap(8), std::move(input),
                   vertical_gap(8), std::move(list)})
        .with_spacing(0);
}

}  // namespace talvora
