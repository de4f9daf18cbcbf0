#pragma once

#include <QColor>
#include <QPalette>

#include "views/theme.h"
#include "gui/style.h"

namespace talvora {

// Components above 1 (a brightened hover colour) are clamped here, at the toolkit boundary.
QColor to_qcolor(Rgba color);

// The full widget palette derived from the theme's five base colours.
QPalette palette_from_theme(const Theme& theme);

}  // namespace talvora
