#include "gui/qt/widget_box.h"

#include <QPainter>
#include <QPalette>

#include "gui/qt/qcolor.h"

namespace talvora {

void paint_box(QPainter& painter, const QRectF& rect, const std::optional<Rgba>& background,
               const Border& border) {
    const bool fill = background.has_value() && background->alpha > 0.0f;
    const bool outline = border.width > 0.0f && border.color.alpha > 0.0f;
    if (!fill && !outline) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, border.radius > 0.0f);
    // A pen is centred on the path, so the outline runs half its width inside the rect.
    const qreal inset = outline ? border.width / 2.0 : 0.0;
    const QRectF box = rect.adjusted(inset, inset, -inset, -inset);
    painter.setPen(outline ? QPen(to_qcolor(border.color), border.width) : QPen(Qt::NoPen));
    painter.setBrush(fill ? QBrush(to_qcolor(*background)) : QBrush(Qt::NoBrush));
    if (border.radius > 0.0f) {
        painter.drawRoundedRect(box, border.radius, border.radius);
    } else {
        painter.drawRect(box);
    }
    painter.restore();
}

BoxWidget::BoxWidget() = default;

void BoxWidget::set_style(ContainerStyleFn fn) {
    if (fn == style_fn_) return;
    style_fn_ = fn;
    style_ = fn != nullptr ? std::optional(fn()) : std::nullopt;
    // A fresh palette inherits every role; only a style's own text colour is set on it.
    QPalette palette;
    if (style_ && style_->text) palette.setColor(QPalette::WindowText, to_qcolor(*style_->text));
    setPalette(palette);
    update();
}

void BoxWidget::paintEvent(QPaintEvent* /*event*/) {
    if (!style_) return;
    QPainter painter(this);
    paint_box(painter, QRectF(rect()), style_->background, style_->border);
}

}  // namespace talvora
