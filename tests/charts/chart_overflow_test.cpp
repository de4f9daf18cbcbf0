#include "gui/qt/chart_overflow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <memory>
#include <string>

#include "gui/qt/chart_widget.h"
#include "widgets/chart/charts.h"

namespace talvora {
namespace {

using PixelTest = std::function<bool(QColor)>;

// The gauge's band colours and the chart text colour, blended over black by antialiasing.
bool greenish(QColor c) {
    return c.green() > 80 && c.green() > c.red() + 40;
}
bool reddish(QColor c) {
    return c.red() > 100 && c.red() > c.green() + 60;
}
bool light(QColor c) {
    return c.red() > 100 && c.green() > 100 && c.blue() > 100;
}

int count(const QImage& image, QRect area, const PixelTest& test) {
    int n = 0;
    area &= image.rect();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) n += test(image.pixelColor(x, y)) ? 1 : 0;
    }
    return n;
}

// A widget filled with one colour, standing in for the widgets around a chart.
QWidget* block(QWidget* parent, QRect geometry, QColor color) {
    auto* w = new QWidget(parent);
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, color);
    w->setPalette(palette);
    w->setAutoFillBackground(true);
    w->setGeometry(geometry);
    return w;
}

std::unique_ptr<QWidget> black_window(QSize size) {
    auto window = std::make_unique<QWidget>();
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, Qt::black);
    window->setPalette(palette);
    window->setAutoFillBackground(true);
    window->resize(size);
    return window;
}

ChartWidget* chart(QWidget* parent, QRect geometry, std::shared_ptr<const CanvasProgram> program) {
    auto* c = new ChartWidget(parent);
    c->set_program(std::move(program));
    c->setGeometry(geometry);
    return c;
}

std::shared_ptr<const CanvasProgram> gauge(double value) {
    return std::make_shared<RiskGauge>("Stable regime", value);
}

class ChartOverflowTest : public ::testing::Test {
  protected:
    // Shows the window for real, so what follows goes through Qt's partial repaints.
    static void show(QWidget& window) {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        settle();
    }
    static void settle() {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }
    // What the window shows now, as left by its partial repaints (not painted afresh).
    static QImage on_screen(QWidget& window) {
        return window.screen()->grabWindow(window.winId()).toImage();
    }
};

TEST_F(ChartOverflowTest, OverflowShowsWhereItFallsOverTheNeighbours) {
    struct Case {
        std::string name;
        std::shared_ptr<const CanvasProgram> program;
        QSize size;
        // Where the neighbour sits and where the overflow falls, relative to the chart.
        QRect neighbour;
        QRect probe;
        PixelTest test;
    };
    const Case cases[] = {
        {"gauge label below the ring",
         gauge(10),
         {160, 160},
         {0, 160, 160, 40},
         {0, 160, 160, 10},
         greenish},
        {"value of the longest bar right of the chart",
         std::make_shared<BarChart>(std::vector<BarItem>{{"load", 1.0, {0.2f, 0.4f, 0.9f, 1.0f}}}),
         {200, 36},
         {200, 0, 60, 36},
         {200, 8, 40, 20},
         light},
        {"negative bar value left of the chart",
         std::make_shared<BarChart>(std::vector<BarItem>{{"a", 1.0, {0.2f, 0.4f, 0.9f, 1.0f}},
                                                         {"b", -1.0, {0.2f, 0.4f, 0.9f, 1.0f}}}),
         {200, 62},
         {-60, 0, 60, 62},
         {-60, 34, 60, 20},
         light},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto window = black_window({400, 300});
        const QPoint at(100, 40);
        ChartWidget* shown = chart(window.get(), QRect(at, c.size), c.program);
        show(*window);
        // Added once the chart is on screen, as a rebuilt page adds its widgets: it stacks
        // above the chart and must not hide the overflow.
        block(window.get(), c.neighbour.translated(at), QColor(0, 0, 70))->show();
        settle();

        // Both as painted afresh and as left on screen by the partial repaints.
        EXPECT_GT(count(window->grab().toImage(), c.probe.translated(at), c.test), 0);
        EXPECT_GT(count(on_screen(*window), c.probe.translated(at), c.test), 0);
        shown->hide();
        settle();
        EXPECT_EQ(count(window->grab().toImage(), c.probe.translated(at), c.test), 0);
        EXPECT_EQ(count(on_screen(*window), c.probe.translated(at), c.test), 0);
    }
}

TEST_F(ChartOverflowTest, OverflowStaysInsideTheScrollAreaViewport) {
    auto window = black_window({300, 300});
    block(window.get(), {0, 0, 300, 40}, QColor(0, 0, 70));  // a top bar
    auto* area = new QScrollArea(window.get());
    area->setGeometry(0, 40, 300, 200);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* page = new QWidget;
    page->setFixedSize(280, 600);
    ChartWidget* ring = chart(page, {60, 40, 160, 160}, gauge(10));
    area->setWidget(page);
    show(*window);
    const QRect below_viewport(60, 240, 160, 12);
    const QRect label_band(60, 40 + 200 - 20, 160, 10);  // just under the ring after a 20 px scroll

    // The label falls just below the viewport's bottom edge: nothing of it shows there.
    EXPECT_EQ(count(window->grab().toImage(), below_viewport, greenish), 0);
    EXPECT_EQ(count(on_screen(*window), below_viewport, greenish), 0);

    area->verticalScrollBar()->setValue(20);
    settle();
    EXPECT_GT(count(on_screen(*window), label_band, greenish), 0);
    EXPECT_EQ(count(on_screen(*window), below_viewport, greenish), 0);

    // Scrolled up past the top edge, the ring's top must not cover the top bar.
    area->verticalScrollBar()->setValue(100);
    settle();
    const QImage after = on_screen(*window);
    EXPECT_EQ(count(after, {0, 0, 300, 40}, greenish), 0);
    EXPECT_EQ(count(after, label_band, greenish), 0);  // the old place is repainted clean
    const QRect viewport(area->viewport()->mapTo(window.get(), QPoint()), area->viewport()->size());
    EXPECT_EQ(
        ChartOverflow::for_window(window.get())->shown_area(ring),
        QRect(ring->mapTo(window.get(), QPoint()) - QPoint(64, 64), QSize(288, 288)) & viewport);
}

// Each change must repaint the overflow where it was and where it is now, and nothing of the
// old picture may stay on screen.
TEST_F(ChartOverflowTest, ChangesRepaintTheOverflowOnScreen) {
    struct Case {
        std::string name;
        std::function<void(ChartWidget*&)> change;
        QRect probe;  // in window coordinates
        PixelTest test;
        bool present;
    };
    const QRect old_band(100, 200, 160, 10);
    const Case cases[] = {
        {"new data", [](ChartWidget*& c) { c->set_program(gauge(90)); }, old_band, reddish, true},
        {"new data, old colour gone", [](ChartWidget*& c) { c->set_program(gauge(90)); }, old_band,
         greenish, false},
        {"hidden", [](ChartWidget*& c) { c->hide(); }, old_band, greenish, false},
        {"destroyed",
         [](ChartWidget*& c) {
             delete c;
             c = nullptr;
         },
         old_band, greenish, false},
        // Far enough that the old and the new overflow areas do not overlap.
        {"moved", [](ChartWidget*& c) { c->move(420, 40); }, old_band, greenish, false},
        {"moved, shown at the new place",
         [](ChartWidget*& c) { c->move(420, 40); },
         {420, 200, 160, 10},
         greenish,
         true},
        {"resized",
         [](ChartWidget*& c) { c->resize(160, 120); },
         {100, 160, 160, 10},
         greenish,
         true},
        {"parent moved",
         [](ChartWidget*& c) { c->parentWidget()->move(320, 0); },
         {420, 200, 160, 10},
         greenish,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto window = black_window({760, 400});
        QWidget* holder = block(window.get(), {0, 0, 400, 300}, Qt::black);
        ChartWidget* ring = chart(holder, {100, 40, 160, 160}, gauge(10));
        block(window.get(), {0, 300, 760, 100}, QColor(0, 0, 70));
        show(*window);
        ASSERT_GT(count(on_screen(*window), old_band, greenish), 0);

        c.change(ring);
        settle();
        EXPECT_EQ(count(on_screen(*window), c.probe, c.test) > 0, c.present);
    }
}

TEST_F(ChartOverflowTest, ChartFollowsItsWidgetsIntoAnotherWindow) {
    auto first = black_window({300, 300});
    QWidget* holder = block(first.get(), {0, 0, 200, 200}, Qt::black);
    ChartWidget* ring = chart(holder, {20, 20, 160, 160}, gauge(10));
    show(*first);
    auto second = black_window({500, 400});
    show(*second);

    holder->setParent(second.get());
    holder->setGeometry(100, 50, 200, 200);
    holder->show();
    settle();

    EXPECT_EQ(ChartOverflow::for_window(first.get())->shown_area(ring), QRect());
    EXPECT_EQ(count(on_screen(*first), {20, 180, 160, 10}, greenish), 0);
    EXPECT_GT(count(on_screen(*second), {120, 230, 160, 10}, greenish), 0);
}

TEST_F(ChartOverflowTest, ButtonUnderTheOverflowStillTakesClicks) {
    auto window = black_window({300, 300});
    chart(window.get(), {20, 20, 160, 160}, gauge(10));
    auto* button = new QPushButton("Run", window.get());
    button->setGeometry(20, 176, 160, 30);
    QSignalSpy clicked(button, &QPushButton::clicked);
    show(*window);

    const QPoint target(100, 182);  // under the gauge's label
    EXPECT_EQ(window->childAt(target), button);
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, target);
    EXPECT_EQ(clicked.count(), 1);
}

TEST_F(ChartOverflowTest, WidgetAndOverlayShareOnePicture) {
    auto window = black_window({300, 300});
    ChartWidget* ring = chart(window.get(), {20, 20, 160, 160}, gauge(10));
    show(*window);
    (void)window->grab();
    (void)window->grab();
    EXPECT_EQ(ring->fresh_paints(), 1);
}

}  // namespace
}  // namespace talvora
