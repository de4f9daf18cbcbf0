#pragma once

#include <QColor>

#include "gui/color.h"

namespace talvora {

// Components are clamped to 0..1 here, at the toolkit boundary (a brightened hover colour may
// lie above 1); a component that is not a number becomes 0.
QColor to_qcolor(Rgba color);
// A toolkit colour as ours, for reckoning with colours the toolkit holds.
Rgba from_qcolor(const QColor& color);

}  // namespace talvora
