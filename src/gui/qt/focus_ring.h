#pragma once

#include <QColor>
#include <QRectF>
#include <optional>

#include "gui/color.h"

class QPainter;
class QWidget;

namespace talvora {

// The ring that shows which control has the keyboard focus. It is drawn only once the
// keyboard has moved the focus, so a click shows none; its colour comes from the control's
// own look, so every look gets a ring that can be seen on it.

// Width of the ring in logical pixels.
inline constexpr qreal kFocusRingWidth = 2.0;

// Whether w shows its ring now: it has the focus, and the keyboard brought it there.
bool shows_focus_ring(const QWidget& w);

// The ring's colour on a control drawn with fill (none, or partly transparent: the backdrop
// shows through) and whose text is label. The highlight colour where it stands out at least
// 3:1 against what it is drawn on; else the label's colour, which a readable look already sets
// apart from its fill; of two that both fall short, the one that stands out more.
QColor focus_ring_color(std::optional<Rgba> fill, Rgba label, Rgba highlight, Rgba backdrop);

// The opaque colour behind w: the fills of the boxes around it over the window's colour.
Rgba backdrop_of(const QWidget& w);

// Strokes the ring inside outer, which is its outer edge, with corners of the given radius.
void paint_focus_ring(QPainter& painter, const QRectF& outer, qreal radius, const QColor& color);

}  // namespace talvora
