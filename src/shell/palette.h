#pragma once

#include <QPalette>

#include "views/theme.h"

namespace talvora {

// The full widget palette derived from the theme's five base colours.
QPalette palette_from_theme(const Theme& theme);

// Gives the application the client's look: the Fusion style, the palette from the theme and
// 16 px text. For the client and for the tools that picture its window.
void apply_client_look(const Theme& theme);

}  // namespace talvora
