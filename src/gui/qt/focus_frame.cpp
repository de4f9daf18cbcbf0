/*
 * Places a ring-painting frame over a control, on the nearest ancestor whose rectangle holds the
 * ring area, and keeps it there. follow climbs from the control's parent until that area fits. It
 * watches the control and each widget it climbed past, and runs again on any move, resize or
 * parent change of them. The constructor calls follow once; set_color only repaints.
 */
#include "gui/qt/focus_frame.h"

#include <QEvent>
#include <QPainter>

#include "gui/qt/focus_ring.h"

namespace talvora {

namespace {

// The ring's outer edge keeps the corners of the text inputs.
constexpr qreal kFrameRadius = 4.0;

QRect ring_area(const QWidget& control) {
    const int m = static_cast<int>(kFocusRingWidth);
    // The control's rectangle grown by the ring's width on every side, in the control's own
    // coordinates.
    return control.rect().adjusted(-m, -m, m, m);
}

}  // namespace

FocusFrame::FocusFrame(QWidget* control) : QFocusFrame(control->parentWidget()), control_(control) {
    // The toolkit's frame already lets clicks and the wheel through and takes no focus.
    follow();
}

void FocusFrame::set_color(const QColor& color) {
    if (color == color_) return;
    color_ = color;
    update();
}

void FocusFrame::follow() {
    if (control_ == nullptr) return;
    const QRect area = ring_area(*control_);
    std::vector<QPointer<QWidget>> chain{control_};
    QWidget* on = control_->parentWidget();
    // The climb also stops at a window or at a widget with no parent, which then takes the frame
    // even where the ring does not fit.
    while (on != nullptr && !on->isWindow() && on->parentWidget() != nullptr &&
           !on->rect().contains(QRect(control_->mapTo(on, area.topLeft()), area.size()))) {
        chain.emplace_back(on);
        on = on->parentWidget();
    }
    // Filters are swapped only when the chain differs; widgets already destroyed are skipped on
    // removal.
    if (chain != watched_) {
        for (const QPointer<QWidget>& w : watched_) {
            if (w != nullptr) w->removeEventFilter(this);
        }
        watched_ = std::move(chain);
        for (const QPointer<QWidget>& w : watched_) w->installEventFilter(this);
    }
    // A control with no parent leaves nowhere to place the frame.
    if (on == nullptr) return;
    if (parentWidget() != on) setParent(on);
    setGeometry(QRect(control_->mapTo(on, area.topLeft()), area.size()));
    raise();
    show();
}

bool FocusFrame::eventFilter(QObject* /*watched*/, QEvent* event) {
    switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::ParentChange:
            follow();
            break;
        default:
            break;
    }
    return false;
}

void FocusFrame::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    paint_focus_ring(painter, QRectF(rect()), kFrameRadius, color_);
}

}  // namespace talvora
