/*
 * Checks that ChartWidget keeps one rendered picture of its program and repaints only when it
 * must. draw counts a fresh paint whenever the bounds differ in any way from the cached ones, and
 * draws nothing for bounds under one pixel. set_program keeps the picture only when the new
 * program carries equal data. fresh_paints and has_cached_picture expose the cache, and grab shows
 * that paint events go through it. The widget also takes no focus, sets no cursor and lets input
 * fall through to its parent.
 */
#include "gui/qt/chart_widget.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <memory>

#include "widgets/chart/charts.h"

namespace talvora {
namespace {

class ChartWidgetTest : public ::testing::Test {
  protected:
    // Paints the widget's program at bounds into a scratch image, as paintEvent would.
    static void paint_at(ChartWidget& widget, QSizeF bounds) {
        // The image size plays no part in these tests; only bounds reaches the widget.
        QImage target(400, 300, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&target);
        widget.draw(painter, bounds);
    }
};

// Two gauges built with the same value count as equal data, which the program-change test relies
// on.
std::shared_ptr<const CanvasProgram> gauge(double value) {
    return std::make_shared<RiskGauge>("Stable", value);
}

TEST_F(ChartWidgetTest, SameSizeReusesThePictureAndAnyOtherSizeRepaints) {
    ChartWidget widget;
    widget.set_program(gauge(40));
    struct Step {
        QSizeF bounds;
        int fresh_paints_after;
    };
    // Sizes compare exactly, so 200.5 x 100 is a new size. Going back to 200 x 100 repaints (count
    // 4) because only the latest size is kept. A width or height of 0.5 draws nothing and leaves
    // the 200 x 100 picture, so the last step reuses it.
    const Step steps[] = {
        {{200, 100}, 1},   {{200, 100}, 1},                        // reused
        {{200.5, 100}, 2},                                         // a fraction of a pixel wider
        {{200.5, 100}, 2}, {{200.5, 100.25}, 3}, {{200, 100}, 4},  // only the latest size is kept
        {{0.5, 100}, 4},   {{200, 0.5}, 4},  // too small: nothing drawn, cache kept
        {{200, 100}, 4},
    };
    for (const Step& s : steps) {
        paint_at(widget, s.bounds);
        EXPECT_EQ(widget.fresh_paints(), s.fresh_paints_after)
            << s.bounds.width() << " x " << s.bounds.height();
    }
}

TEST_F(ChartWidgetTest, BoundsUnderOnePixelLeaveTheCacheEmpty) {
    ChartWidget widget;
    widget.set_program(gauge(40));
    // One dimension under a pixel is enough to draw nothing.
    paint_at(widget, {0.5, 0.5});
    paint_at(widget, {120, 0.5});
    EXPECT_FALSE(widget.has_cached_picture());
    EXPECT_EQ(widget.fresh_paints(), 0);
}

TEST_F(ChartWidgetTest, PaintEventsGoThroughTheCache) {
    ChartWidget widget;
    widget.set_program(gauge(40));
    widget.resize(200, 120);
    (void)widget.grab();
    (void)widget.grab();
    // The second grab at an unchanged size reuses the picture; a one-pixel resize forces a new
    // one.
    EXPECT_EQ(widget.fresh_paints(), 1);
    widget.resize(201, 120);
    (void)widget.grab();
    EXPECT_EQ(widget.fresh_paints(), 2);
}

TEST_F(ChartWidgetTest, NewProgramKeepsThePictureOnlyForTheSameData) {
    ChartWidget widget;
    widget.set_program(gauge(40));
    paint_at(widget, {160, 160});
    widget.set_program(gauge(40));  // a rebuilt view with unchanged data
    EXPECT_TRUE(widget.has_cached_picture());
    paint_at(widget, {160, 160});
    EXPECT_EQ(widget.fresh_paints(), 1);

    widget.set_program(gauge(41));
    EXPECT_FALSE(widget.has_cached_picture());
    paint_at(widget, {160, 160});
    EXPECT_EQ(widget.fresh_paints(), 2);

    // A different program type built from the same number still drops the picture.
    widget.set_program(std::make_shared<BarChart>(std::vector<BarItem>{{"a", 41, {}}}));
    EXPECT_FALSE(widget.has_cached_picture());

    // With no program nothing is rendered, so the count stays at 2.
    widget.set_program(nullptr);
    paint_at(widget, {160, 160});
    EXPECT_EQ(widget.fresh_paints(), 2);
}

// Records the input that reaches it, to show what the chart leaves to its parent.
class InputRecorder : public QWidget {
  public:
    // Counts of the events the chart left to this widget.
    int presses = 0;
    int keys = 0;

  protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
    void keyPressEvent(QKeyEvent*) override { ++keys; }
};

TEST_F(ChartWidgetTest, IgnoresAllInput) {
    InputRecorder parent;
    parent.resize(300, 200);
    auto* chart = new ChartWidget(&parent);
    chart->set_program(gauge(40));
    chart->setGeometry(0, 0, 200, 160);
    (void)chart->grab();

    EXPECT_EQ(chart->focusPolicy(), Qt::NoFocus);
    EXPECT_FALSE(chart->testAttribute(Qt::WA_SetCursor));
    EXPECT_EQ(chart->cursor().shape(), Qt::ArrowCursor);

    // The chart ignores the press, so Qt hands it on to the parent.
    QTest::mouseClick(chart, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    EXPECT_EQ(parent.presses, 1);  // passed on
    QTest::mouseDClick(chart, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    // A double click delivers at least one more press to the parent.
    EXPECT_GT(parent.presses, 1);
    QTest::keyClick(chart, Qt::Key_Space);
    QWheelEvent wheel(QPointF(50, 50), QPointF(50, 50), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(chart, &wheel);  // sent directly, so Qt does not pass it on

    EXPECT_EQ(parent.keys, 1);
    // The chart leaves the wheel event unaccepted.
    EXPECT_FALSE(wheel.isAccepted());
    // None of the input caused a repaint beyond the first grab.
    EXPECT_EQ(chart->fresh_paints(), 1);
    EXPECT_TRUE(chart->has_cached_picture());
}

}  // namespace
}  // namespace talvora
