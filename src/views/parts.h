#pragma once

#include <string>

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
Element horizontal_gap(float width);

}  // namespace talvora
