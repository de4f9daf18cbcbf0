#pragma once

#include <QPalette>

#include "views/theme.h"

namespace talvora {

// The full widget palette derived from the theme's five base colours.
QPalette palette_from_theme(const Theme& theme);

}  // namespace talvora
