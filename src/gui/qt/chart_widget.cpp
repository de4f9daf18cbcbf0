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
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void ChartWidget::set_program(std::shared_ptr<const CanvasProgram> program) {
    const bool same = program && program_ && program->same_as(*program_);
    program_ = std::move(program);
    if (same) return;
    cache_.reset();
    update();
}

void ChartWidget::draw(QPainter& painter, QSizeF bounds) {
    const qreal w = bounds.width();
    const qreal h = bounds.height();
    if (!program_ || !(w >= 1.0) || !(h >= 1.0)) return;
    const QPaintDevice* device = painter.device();
    const qreal ratio = device != nullptr ? device->devicePixelRatioF() : 1.0;

    // Exact comparison on purpose: any other size, even by a fraction of a pixel, repaints.
    const bool hit =
        cache_ && cache_->width == w && cache_->height == h && cache_->pixel_ratio == ratio;
    if (!hit) {
        const std::optional<Frame> frame =
            draw_program(*program_, static_cast<float>(w), static_cast<float>(h));
        if (!frame) return;
        QImage image(static_cast<int>(std::ceil(w * ratio)), static_cast<int>(std::ceil(h * ratio)),
                     QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        if (!image.isNull()) {
            QPainter image_painter(&image);
            paint_frame(image_painter, *frame);
        }
        cache_ = Picture{w, h, ratio, std::move(image)};
        ++fresh_paints_;
    }
    painter.drawImage(QPointF(0.0, 0.0), cache_->image);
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
            event->ignore();
            return false;
        default:
            return QWidget::event(event);
    }
}

void ChartWidget::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    draw(painter, QSizeF(width(), height()));
}

}  // namespace talvora
