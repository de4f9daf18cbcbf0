#pragma once

#include <QImage>
#include <QSizeF>
#include <QWidget>
#include <memory>
#include <optional>

#include "gui/canvas_program.h"

namespace talvora {

// Shows one CanvasProgram. The painted picture is cached for the exact size (and pixel ratio)
// it was painted at: repaints at that size reuse it, any other size paints anew. A new program
// that draws the same thing keeps the picture. Charts take no input: every mouse, key, wheel
// and touch event is left to the parent, the widget takes no focus and keeps the default cursor.
class ChartWidget : public QWidget {
    Q_OBJECT

  public:
    explicit ChartWidget(QWidget* parent = nullptr);

    void set_program(std::shared_ptr<const CanvasProgram> program);
    const std::shared_ptr<const CanvasProgram>& program() const { return program_; }

    // Draws the program at bounds with its top-left corner at the painter's origin, through the
    // cache; bounds under one pixel on either axis draw nothing. paintEvent calls it with the
    // widget's size.
    void draw(QPainter& painter, QSizeF bounds);

    // How often the program was painted anew rather than taken from the cache.
    int fresh_paints() const { return fresh_paints_; }
    bool has_cached_picture() const { return cache_.has_value(); }

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    struct Picture {
        qreal width;
        qreal height;
        qreal pixel_ratio;
        QImage image;
    };

    std::shared_ptr<const CanvasProgram> program_;
    std::optional<Picture> cache_;
    int fresh_paints_ = 0;
};

}  // namespace talvora
