/*
 * Sends the current tree's press message when the button is clicked, and paints a look picked by
 * its status. The status comes from whether the button is enabled, held down and hovered. event()
 * tracks hover and calls refresh() after the base class has handled an event, and refresh() asks
 * the style function for the look of that status. refresh() caches the shown look, function and
 * status so that repeated events do not repaint. paintEvent() draws that cached look, plus a focus
 * ring inside the border.
 */
#include "gui/qt/widget_button.h"

#include <QEvent>
#include <QPainter>
#include <QPalette>
#include <algorithm>

#include "gui/qt/focus_ring.h"
#include "gui/qt/qcolor.h"
#include "gui/qt/widget_box.h"

namespace talvora {

ButtonWidget::ButtonWidget(std::function<void(Message)> sink) : sink_(std::move(sink)) {
    // Tab reaches the button, a click does not focus it: clicking must not pull the keyboard
    // focus out of a text input.
    setFocusPolicy(Qt::TabFocus);
    // Stays disabled until set_on_press() supplies a message.
    setEnabled(false);
    connect(this, &QAbstractButton::clicked, this, [this] {
        // Reads on_press_ when the click happens, so the message is always the one from the latest
        // tree.
        if (on_press_ && sink_) sink_(*on_press_);
    });
    connect(this, &QAbstractButton::pressed, this, [this] { refresh(); });
    connect(this, &QAbstractButton::released, this, [this] { refresh(); });
}

void ButtonWidget::set_on_press(const std::optional<Message>& on_press) {
    if (on_press_ != on_press) on_press_ = on_press;
    // A change in enabled state sends EnabledChange, which makes event() refresh the look.
    if (isEnabled() != on_press_.has_value()) setEnabled(on_press_.has_value());
}

void ButtonWidget::set_style(ButtonStyleFn style_fn) {
    style_fn_ = style_fn;
    refresh();
}

ButtonStatus ButtonWidget::status() const {
    // The order sets priority: disabled beats pressed, and pressed beats hovered.
    if (!isEnabled()) return ButtonStatus::Disabled;
    if (isDown()) return ButtonStatus::Pressed;
    if (hovered_) return ButtonStatus::Hovered;
    return ButtonStatus::Active;
}

bool ButtonWidget::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::Enter:
            hovered_ = true;
            break;
        case QEvent::Leave:
            hovered_ = false;
            break;
        default:
            break;
    }
    // Refreshing after the base handler lets status() see the new down and enabled state.
    const bool handled = QAbstractButton::event(event);
    switch (event->type()) {
        case QEvent::Enter:
        case QEvent::Leave:
        case QEvent::EnabledChange:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
            refresh();
            break;
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            update();  // the focus mark
            break;
        default:
            break;
    }
    return handled;
}

void ButtonWidget::refresh() {
    const ButtonStatus now = status();
    // With the same function and status the look cannot differ, so the style function is not
    // called again.
    if (shown_fn_ == style_fn_ && shown_status_ == now) return;
    std::optional<ButtonStyle> look =
        style_fn_ != nullptr ? std::optional(style_fn_(now)) : std::nullopt;
    const std::optional<Rgba> old_text = shown_ ? std::optional(shown_->text) : std::nullopt;
    const std::optional<Rgba> new_text = look ? std::optional(look->text) : std::nullopt;
    if (old_text != new_text) {
        // A fresh palette inherits every role, so a look without a text colour falls back to the
        // inherited one.
        QPalette palette;
        if (new_text) {
            palette.setColor(QPalette::WindowText, to_qcolor(*new_text));
            palette.setColor(QPalette::ButtonText, to_qcolor(*new_text));
        }
        setPalette(palette);
    }
    if (look != shown_) update();
    shown_ = std::move(look);
    shown_fn_ = style_fn_;
    shown_status_ = now;
}

void ButtonWidget::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    Border border;
    if (shown_) {
        paint_box(painter, QRectF(rect()), shown_->background, shown_->border);
        border = shown_->border;
    }
    // The ring lies just inside the border, with the button's own corners, in a colour that
    // stands out on this look.
    if (!shows_focus_ring(*this)) return;
    // A negative width counts as zero. For example, border width 2 and radius 6 give a ring inset
    // of 2 with radius 4.
    const qreal inset = std::max(0.0f, border.width);
    const std::optional<Rgba> fill = shown_ ? shown_->background : std::nullopt;
    const Rgba label = shown_ ? shown_->text : from_qcolor(palette().color(QPalette::ButtonText));
    const QColor color = focus_ring_color(
        fill, label, from_qcolor(palette().color(QPalette::Highlight)), backdrop_of(*this));
    paint_focus_ring(painter, QRectF(rect()).adjusted(inset, inset, -inset, -inset),
                     std::max(0.0, static_cast<qreal>(border.radius) - inset), color);
}

}  // namespace talvora
