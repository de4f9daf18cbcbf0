#pragma once

#include <string>

#include "gui/element.h"

namespace talvora {

// Small pieces more than one page builds.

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
