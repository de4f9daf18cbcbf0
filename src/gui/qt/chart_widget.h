#pragma once

#include <QImage>
#include <QPointer>
#include <QSizeF>
#include <QWidget>
#include <memory>
#include <optional>

#include "gui/canvas_program.h"
#include "gui/qt/chart_overflow.h"

namespace talvora {

// Shows one CanvasProgram. The painted picture is cached for the exact size (and pixel ratio)
// it was painted at: repaints at that size reuse it, any other size paints anew. A new program
// that draws the same thing keeps the picture. Charts take no input: every mouse, key, wheel
// and touch event is left to the parent, the widget takes no focus and keeps the default cursor.
//
// Charts draw past their own edges (a gauge's label under the ring, a bar's value right of the
// longest bar), so the picture also covers a margin of OVERFLOW_MARGIN pixels on every side.
// The widget paints its own rectangle of it; the window's ChartOverflow overlay paints the rest
// on top of the neighbouring widgets. Drawing beyond that margin is not shown.
class ChartWidget : public QWidget {
    Q_OBJECT

  public:
    static constexpr int OVERFLOW_MARGIN = 64;

    explicit ChartWidget(QWidget* parent = nullptr);
    ~ChartWidget() override;

    void set_program(std::shared_ptr<const CanvasProgram> program);
    const std::shared_ptr<const CanvasProgram>& program() const { return program_; }

    // Draws the program at bounds with its top-left corner at the painter's origin, through the
    // cache, with whatever it paints past bounds (up to the margin); bounds under one pixel on
    // either axis draw nothing. paintEvent calls it with the widget's size.
    void draw(QPainter& painter, QSizeF bounds);

    // The picture at the widget's current size, through the cache: the chart's origin lies at
    // (OVERFLOW_MARGIN, OVERFLOW_MARGIN) of it. Null when there is nothing to draw.
    const QImage* picture(qreal pixel_ratio);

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

    const Picture* picture_at(QSizeF bounds, qreal pixel_ratio);
    // Tells the window's overlay where the chart now is (or that it is gone from view).
    void update_overflow();

    std::shared_ptr<const CanvasProgram> program_;
    std::optional<Picture> cache_;
    int fresh_paints_ = 0;
    QPointer<ChartOverflow> overflow_;
};

}  // namespace talvora
