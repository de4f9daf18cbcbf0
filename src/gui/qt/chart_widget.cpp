/*
 * Paints a chart's CanvasProgram into one cached image that reaches OVERFLOW_MARGIN pixels past
 * every edge, and keeps the window's ChartOverflow overlay told where the chart is. picture_at is
 * the only path to that image. draw uses it for the widget's own paint, and picture hands it to
 * the overlay, so both show the same pixels. set_program drops the cache and a resize makes it
 * miss; both ask the overlay to repaint. Show, hide, move, resize and reparenting go through
 * update_overflow, which leaves a stale overlay before joining the current window's.
 */
#include "gui/qt/chart_widget.h"

#include <QEvent>
#include <QPaintDevice>
#include <QPainter>
#include <cmath>
#include <utility>

#include "gui/frame.h"
#include "gui/qt/painter.h"

namespace talvora {

ChartWidget::ChartWidget(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    // The picture is transparent wherever the program draws nothing, so the widget must not claim
    // to cover its rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

ChartWidget::~ChartWidget() {
    // Detaching here, while the entry's key still matches this, lets the overlay repaint the area
    // the chart covered and forget it; overflow_ is null if the overlay was destroyed first.
    if (overflow_) overflow_->detach(this);
}

void ChartWidget::set_program(std::shared_ptr<const CanvasProgram> program) {
    // same is decided before program_ is replaced. An equal program keeps the cached picture and
    // schedules no repaint, and a null on either side counts as different.
    const bool same = program && program_ && program->same_as(*program_);
    program_ = std::move(program);
    if (same) return;
    cache_.reset();
    update();
    if (overflow_) overflow_->repaint_chart(this);
}

const ChartWidget::Picture* ChartWidget::picture_at(QSizeF bounds, qreal ratio) {
    const qreal w = bounds.width();
    const qreal h = bounds.height();
    // The negated comparisons also turn away NaN sizes; bounds of 0.5 by 100 return null, so
    // nothing is drawn.
    if (!program_ || !(w >= 1.0) || !(h >= 1.0)) return nullptr;

    // Exact comparison on purpose: any other size, even by a fraction of a pixel, repaints.
    const bool hit =
        cache_ && cache_->width == w && cache_->height == h && cache_->pixel_ratio == ratio;
    if (hit) return &*cache_;

    const std::optional<Frame> frame =
        draw_program(*program_, static_cast<float>(w), static_cast<float>(h));
    if (!frame) return nullptr;
    const qreal margin = OVERFLOW_MARGIN;
    // A 100 by 40 chart at ratio 2 gives ceil(228 * 2) = 456 by ceil(168 * 2) = 336 device pixels.
    QImage image(static_cast<int>(std::ceil((w + 2.0 * margin) * ratio)),
                 static_cast<int>(std::ceil((h + 2.0 * margin) * ratio)),
                 QImage::Format_ARGB32_Premultiplied);
    // With the ratio set, the painter works in logical pixels, so translating by the margin puts
    // the chart's origin at (64, 64) logical.
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    if (!image.isNull()) {
        QPainter image_painter(&image);
        image_painter.translate(margin, margin);
        paint_frame(image_painter, *frame);
    }
    cache_ = Picture{w, h, ratio, std::move(image)};
    ++fresh_paints_;
    return &*cache_;
}

void ChartWidget::draw(QPainter& painter, QSizeF bounds) {
    const QPaintDevice* device = painter.device();
    // Without a paint device the ratio falls back to 1.
    const qreal ratio = device != nullptr ? device->devicePixelRatioF() : 1.0;
    const Picture* picture = picture_at(bounds, ratio);
    if (picture == nullptr) return;
    // Drawn up and left by the margin so the chart's origin lands on the painter's origin.
    painter.drawImage(QPointF(-OVERFLOW_MARGIN, -OVERFLOW_MARGIN), picture->image);
}

const QImage* ChartWidget::picture(qreal pixel_ratio) {
    const Picture* picture = picture_at(QSizeF(size()), pixel_ratio);
    return picture != nullptr ? &picture->image : nullptr;
}

void ChartWidget::update_overflow() {
    QWidget* top = window();
    // A chart that is its own window has no overlay to draw on.
    const bool shown = isVisible() && top != this;
    // Leaving the old overlay first matters when the chart moved to another window: the old one
    // repaints what it showed and drops the entry.
    if (overflow_ && (!shown || overflow_->parentWidget() != top)) {
        overflow_->detach(this);
        overflow_.clear();
    }
    if (!shown) return;
    if (!overflow_) overflow_ = ChartOverflow::for_window(top);
    overflow_->attach(this);
}

bool ChartWidget::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
        case QEvent::TabletPress:
        case QEvent::TabletMove:
        case QEvent::TabletRelease:
        case QEvent::ContextMenu:
            // Ignored and returned unhandled so that Qt passes the event on to the parent.
            event->ignore();
            return false;
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::ParentChange: {
            // The base class runs first so that visibility, geometry and parent are up to date
            // when update_overflow reads them.
            const bool done = QWidget::event(event);
            update_overflow();
            // A new size is a new picture, even where the clipped overflow area stays the same.
            if (event->type() == QEvent::Resize && overflow_) overflow_->repaint_chart(this);
            return done;
        }
        default:
            return QWidget::event(event);
    }
}

void ChartWidget::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    draw(painter, QSizeF(width(), height()));
}

}  // namespace talvora
