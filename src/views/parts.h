#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "gui/element.h"

namespace talvora {

// Small pieces more than one page builds.

// Stress levels from which a domain's bar turns amber, then red.
inline constexpr double STRESS_MEDIUM = 0.33;
inline constexpr double STRESS_HIGH = 0.66;

// The colour of a domain stress bar for its value: red, amber or teal.
Rgba stress_color(double value);

// A short grey text standing in for a part with nothing to show.
Element note_text(std::string content, float size);

// A page or section title in the page's text colour.
Element title_text(std::string content, float size);

// A card: `card_style` around the content, with the same padding on every side.
Element card(Element content, float padding);

}  // namespace talvora

namespace talvora {

// Empty room of a fixed height in a column, or of a fixed width in a row.
Element vertical_gap(float height);

// A task's status under what started it: the running text in the primary colour while it
// runs, else "Error: " and the error in the danger colour, else an empty line of height 0.
Element status_text(bool running, std::string_view running_text,
                    const std::optional<std::string>& error, float size);
Element horizontal_gap(float width);

}  // namespace talvora
