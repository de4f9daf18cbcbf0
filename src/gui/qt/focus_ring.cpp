/*
 * Decides when and in what colour a focus ring shows, and paints it. shows_focus_ring needs focus
 * and a window that saw a keyboard focus change. focus_ring_color picks a colour against the
 * ground the ring lies on. backdrop_of finds that ground by laying the box fills around a widget
 * over the outermost widget's window colour. paint_focus_ring strokes the ring inside a given
 * rectangle.
 */
#include "gui/qt/focus_ring.h"

#include <QPainter>
#include <QPen>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "gui/contrast.h"
#include "gui/qt/qcolor.h"
#include "gui/qt/widget_box.h"

namespace talvora {

namespace {

constexpr double kMinContrast = 3.0;

}  // namespace

bool shows_focus_ring(const QWidget& w) {
    return w.hasFocus() && w.window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

QColor focus_ring_color(std::optional<Rgba> fill, Rgba label, Rgba highlight, Rgba backdrop) {
    const Rgba ground = fill ? composite_over(*fill, backdrop) : backdrop;
    const double on_highlight = contrast_ratio(highlight, ground);
    // The highlight is kept when it reaches a 3:1 ratio on the ground. Below that, the label,
    // composited on the ground, wins only if its ratio is higher.
    if (on_highlight >= kMinContrast) return to_qcolor(highlight);
    const Rgba text = composite_over(label, ground);
    return to_qcolor(contrast_ratio(text, ground) > on_highlight ? text : highlight);
}

Rgba backdrop_of(const QWidget& w) {
    // Nearest first; the first opaque fill hides everything further out.
    std::vector<Rgba> fills;
    const QWidget* outermost = &w;
    for (const QWidget* p = w.parentWidget(); p != nullptr; p = p->parentWidget()) {
        outermost = p;
        const auto* box = dynamic_cast<const BoxWidget*>(p);
        if (box == nullptr || box->style_fn() == nullptr) continue;
        const std::optional<Rgba> fill = box->style_fn()().background;
        if (!fill || !(fill->alpha > 0.0f)) continue;
        fills.push_back(*fill);
        if (fill->alpha >= 1.0f) break;
    }
    // The outermost widget's palette window colour is the base. The collected fills are then laid
    // over it from the outermost inward.
    Rgba ground = from_qcolor(outermost->palette().color(QPalette::Window));
    for (auto it = fills.rbegin(); it != fills.rend(); ++it) ground = composite_over(*it, ground);
    return ground;
}

void paint_focus_ring(QPainter& painter, const QRectF& outer, qreal radius, const QColor& color) {
    painter.save();
    // A pen is centred on the path: half a ring's width in, the whole ring lies inside outer.
    const qreal half = kFocusRingWidth / 2.0;
    const QRectF path = outer.adjusted(half, half, -half, -half);
    const qreal r = std::max(0.0, radius - half);
    // Antialiasing is on only for rounded corners; a radius of half the ring's width or less gives
    // a plain rectangle.
    painter.setRenderHint(QPainter::Antialiasing, r > 0.0);
    painter.setPen(QPen(color, kFocusRingWidth));
    painter.setBrush(Qt::NoBrush);
    if (r > 0.0) {
        painter.drawRoundedRect(path, r, r);
    } else {
        painter.drawRect(path);
    }
    painter.restore();
}

}  // namespace talvora
