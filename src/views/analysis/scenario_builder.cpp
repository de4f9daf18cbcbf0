/*
 * Builds the scenario builder card: a header with Clear, a name input, a scrolling list with one
 * card per scenario event carrying severity and probability sliders, the Run Projection button,
 * the projection status and, when one is held, the projection results. Each event card is
 * addressed by the event's position in scenario_events at the time the view was built, and the
 * remove and slider messages carry that index. Run Projection sends its message only when the
 * scenario holds at least one event.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "views/analysis/scenario_section.h"
#include "views/parts.h"
#include "views/styles.h"
#include "widgets/chart/number_text.h"

namespace talvora {

namespace {

// The slider shows the value within its 0..1 range; the text beside it shows the value as
// held, also outside that range.
float slider_position(double value) {
    // std::clamp would pass a NaN through unchanged, so NaN is sent to 0 explicitly; otherwise 1.4
    // becomes 1 and -0.2 becomes 0.
    const float v = static_cast<float>(value);
    if (std::isnan(v)) return 0.0f;
    return std::clamp(v, 0.0f, 1.0f);
}

// No decimals: 0.25 gives "25%" and 1.4 gives "140%", so values outside the slider's range still
// show as held.
std::string percent_text(double value) {
    return fixed_decimals(value * 100.0, 0) + "%";
}

// SetMessage is the message type built from the index and the new value, so one row builder serves
// both severity and probability. The slider moves in steps of 0.01, and its accessible name joins
// the event name and the label, for example "Flood Severity".
template <typename SetMessage>
Element level_row(std::string_view label, const ScenarioEvent& event, double value,
                  std::size_t index) {
    Element slide = slider(0.0f, 1.0f, slider_position(value), 0.01f,
                           [index](float v) -> Message {
                               return SetMessage{index, static_cast<double>(v)};
                           })
                        .with_width(Length::fill())
                        .with_height(Length::fixed(16))
                        .with_accessible_name(event.name + " " + std::string(label));
    return row({text(std::string(label)).with_size(10).with_color(COLOR_MUTED), std::move(slide),
                text(percent_text(value)).with_size(10).with_color(COLOR_TEXT)})
        .with_spacing(8)
        .with_align_y(AlignY::Center);
}

// Under "Run Projection": a projection on its way, else the last one's failure.
Element projection_status(const ScenarioState& scenario) {
    // Neither running nor failed shows nothing; otherwise status_text is given the running flag
    // and the error to choose from.
    if (!scenario.projection_running && !scenario.projection_error) return vertical_gap(0);
    return column(
               {vertical_gap(4), status_text(scenario.projection_running, "Running projection...",
                                             scenario.projection_error, 12)})
        .with_spacing(0);
}

}  // namespace

// The remove button shows only a cross glyph, so its accessible name spells out "Remove" and the
// event name; it sends RemoveScenarioEvent with this card's index.
Element event_card(const ScenarioEvent& event, std::size_t index) {
    Element title = row({text(event.name).with_size(12).with_color(COLOR_TEXT),
                         space(Length::fill(), Length::shrink()),
                         button(text("\u2715").with_size(11), Message::RemoveScenarioEvent{index})
                             .with_button_style(ghost_button)
                             .with_accessible_name("Remove " + event.name)})
                        .with_spacing(0)
                        .with_align_y(AlignY::Center);
    return container(column({std::move(title),
                             level_row<Message::SetEventSeverity>("Severity", event, event.severity,
                                                                  index),
                             level_row<Message::SetEventProbability>("Probability", event,
                                                                     event.probability, index)})
                         .with_padding(Padding::all(8))
                         .with_spacing(4))
        .with_container_style(event_card_style);
}

Element scenario_builder_card(const ScenarioState& scenario) {
    Element header =
        row({title_text("Scenario Builder", 14), space(Length::fill(), Length::shrink()),
             button(text("Clear").with_size(11), Message::ClearScenario{})
                 .with_button_style(ghost_button)})
            .with_spacing(0)
            .with_align_y(AlignY::Center);
    Element name = text_input("Scenario name...", scenario.scenario_name,
                              [](std::string typed) -> Message {
                                  return Message::ScenarioNameChanged{std::move(typed)};
                              })
                       .with_size(13)
                       .with_padding(Padding::all(5))
                       .with_input_style(input_style);

    // Cards are built in list order and each is given its own index i, which its messages carry.
    std::vector<Element> cards;
    cards.reserve(scenario.scenario_events.size());
    for (std::size_t i = 0; i < scenario.scenario_events.size(); ++i) {
        cards.push_back(event_card(scenario.scenario_events[i], i));
    }
    // The list is held at 280 px; more cards scroll inside it.
    Element card_area =
        scrollable(column(std::move(cards)).with_spacing(6).with_width(Length::fill()))
            .with_width(Length::fill())
            .with_height(Length::fixed(280));

    std::optional<Message> run;
    // An empty scenario leaves Run Projection without a message, so pressing it sends nothing.
    if (!scenario.scenario_events.empty()) run = Message::RunProjection{};
    Element run_button = button(text("Run Projection").with_size(13), std::move(run))
                             .with_button_style(primary_button);

    // A held projection stays on show below the status, also while a new projection is running.
    Element results =
        scenario.projection ? projection_results(*scenario.projection) : vertical_gap(0);
    return column({std::move(header), vertical_gap(8), std::move(name), vertical_gap(8),
                   std::move(card_area), vertical_gap(8), std::move(run_button),
                   projection_status(scenario), std::move(results)})
        .with_spacing(0);
}

}  // namespace talvora
