#include "gui/qt/painter.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>

#include "gui/frame.h"
#include "widgets/chart/chart_colors.h"
#include "widgets/chart/charts.h"

namespace talvora {
namespace {

constexpr Rgba TEAL{0.0f, 210.0f / 255.0f, 210.0f / 255.0f, 1.0f};
constexpr Rgba BLUE{20.0f / 255.0f, 115.0f / 255.0f, 230.0f / 255.0f, 1.0f};

class PainterTest : public ::testing::Test {};

// Paints a chart of size w x h onto black, as the chart widget's picture would show it.
QImage render(const CanvasProgram& program, int w, int h) {
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    const auto frame = draw_program(program, static_cast<float>(w), static_cast<float>(h));
    if (frame) {
        QPainter painter(&image);
        paint_frame(painter, *frame);
    }
    return image;
}

QColor expected(Rgba c, float over_black_alpha = 1.0f) {
    const auto byte = [&](float v) {
        return static_cast<int>(std::lround(v * over_black_alpha * 255));
    };
    return QColor(byte(c.red), byte(c.green), byte(c.blue));
}

::testing::AssertionResult near(const QImage& image, int x, int y, QColor want) {
    const QColor got = image.pixelColor(x, y);
    const int tolerance = 4;
    if (std::abs(got.red() - want.red()) <= tolerance &&
        std::abs(got.green() - want.green()) <= tolerance &&
        std::abs(got.blue() - want.blue()) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "pixel (" << x << ", " << y << ") is " << got.name().toStdString() << ", expected "
           << want.name().toStdString();
}

// The pixel on the ring of a 160 x 160 gauge (centre 80, 80; radius 68) at a clock angle in
// degrees, 0 at the top and growing clockwise.
QPoint on_ring(double clock_degrees) {
    const double a = (clock_degrees - 90.0) * std::numbers::pi / 180.0;
    return QPoint(static_cast<int>(std::floor(80.0 + 68.0 * std::cos(a))),
                  static_cast<int>(std::floor(80.0 + 68.0 * std::sin(a))));
}

TEST_F(PainterTest, GaugeArcRunsClockwiseFromTheTopOverTheTrack) {
    struct Case {
        double value;
        double clock;  // where on the ring to look
        QColor color;
    };
    const QColor track = expected(chart_colors::BORDER);
    const QColor green = expected(chart_colors::SUCCESS);
    const QColor amber = expected(chart_colors::WARNING);
    const QColor red = expected(chart_colors::DANGER);
    const Case cases[] = {
        {25, 3, green},   {25, 45, green},  {25, 87, green},  {25, 93, track}, {25, 180, track},
        {25, 357, track}, {50, 170, amber}, {50, 190, track}, {0, 10, track},  {0, 350, track},
        {100, 90, red},   {100, 270, red},  {150, 10, red},   {150, 200, red}, {150, 350, red},
    };
    for (const Case& c : cases) {
        const QImage image = render(RiskGauge("", c.value), 160, 160);
        const QPoint p = on_ring(c.clock);
        EXPECT_TRUE(near(image, p.x(), p.y(), c.color)) << c.value << " at " << c.clock;
        EXPECT_TRUE(near(image, 130, 80, Qt::black));  // inside the ring, clear of the texts
    }
}

TEST_F(PainterTest, BarsFillTheirRowsToTheirLength) {
    const QImage image = render(BarChart({{"a", 1.0, TEAL}, {"b", 0.5, TEAL}}), 400, 100);
    const QColor teal = expected(TEAL);
    EXPECT_TRUE(near(image, 81, 9, teal));
    EXPECT_TRUE(near(image, 386, 26, teal));  // 308 px long: ends at 388
    EXPECT_TRUE(near(image, 230, 44, teal));  // 154 px long: ends at 234
    EXPECT_TRUE(near(image, 300, 44, Qt::black));
    EXPECT_TRUE(near(image, 200, 31, Qt::black));  // the 6 px gap between rows
}

TEST_F(PainterTest, AreaFillIsTranslucentUnderTheLine) {
    // 460 x 160: plot from x 48 to 448 and y 12 to 132; the line rises from the bottom-left
    // to the top-right corner of the data range.
    const QImage image = render(AreaChart({{"s", {0, 10}, BLUE}}, {}), 460, 160);
    EXPECT_TRUE(near(image, 420, 120, expected(BLUE, 0.25f)));  // under the line
    EXPECT_TRUE(near(image, 100, 40, Qt::black));               // above it
}

TEST_F(PainterTest, TextsSitWhereTheirAlignmentPutsThem) {
    struct Case {
        TextAlignX align_x;
        TextAlignY align_y;
    };
    const Case cases[] = {
        {TextAlignX::Left, TextAlignY::Top},     {TextAlignX::Center, TextAlignY::Center},
        {TextAlignX::Right, TextAlignY::Bottom}, {TextAlignX::Left, TextAlignY::Center},
        {TextAlignX::Right, TextAlignY::Top},
    };
    for (const Case& c : cases) {
        Frame frame(200, 200);
        frame.fill_text(
            TextItem{"HHH", {100, 100}, {1, 1, 1, 1}, 20.0f, 1.2f, c.align_x, c.align_y});
        QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        QPainter painter(&image);
        paint_frame(painter, frame);
        painter.end();

        int left = 200, right = -1, top = 200, bottom = -1;
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 200; ++x) {
                if (qGray(image.pixel(x, y)) < 128) continue;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        ASSERT_GE(right, 0) << "nothing painted";
        SCOPED_TRACE(static_cast<int>(c.align_x) * 10 + static_cast<int>(c.align_y));
        switch (c.align_x) {
            case TextAlignX::Left:
                EXPECT_NEAR(left, 101, 3);
                break;
            case TextAlignX::Center:
                EXPECT_NEAR((left + right) / 2.0, 100, 2);
                break;
            case TextAlignX::Right:
                EXPECT_NEAR(right, 99, 3);
                break;
        }
        // The glyphs stand inside the 24 px line box the alignment places.
        const double box_top = c.align_y == TextAlignY::Top      ? 100
                               : c.align_y == TextAlignY::Center ? 88
                                                                 : 76;
        EXPECT_GE(top, box_top);
        EXPECT_LE(bottom, box_top + 24);
        EXPECT_NEAR((top + bottom) / 2.0, box_top + 12, 3);
    }
}

TEST_F(PainterTest, DashPatternRunsOnAlongALongLine) {
    // 300 points 0.7 px apart: long enough to be stroked in pieces whose lengths are not a
    // whole number of dash periods.
    Path line;
    line.move_to({10, 50});
    for (int i = 1; i < 300; ++i) line.line_to({10 + 0.7f * static_cast<float>(i), 50});
    Frame frame(240, 100);
    frame.stroke(line, TEAL, StrokeStyle::dashed(4.0f, 5.0f, 3.0f));
    QImage image(240, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter painter(&image);
    paint_frame(painter, frame);
    painter.end();
    for (int k = 0; k < 26; ++k) {
        const int period = 10 + 8 * k;
        EXPECT_TRUE(near(image, period + 2, 50, expected(TEAL))) << "dash " << k;
        EXPECT_TRUE(near(image, period + 6, 50, Qt::black)) << "gap " << k;
    }
}

TEST_F(PainterTest, NothingIsClippedToTheFrame) {
    Frame frame(50, 50);
    frame.fill(Path().rectangle({120, 120}, 20, 20), TEAL);
    QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter painter(&image);
    paint_frame(painter, frame);
    painter.end();
    EXPECT_TRUE(near(image, 130, 130, expected(TEAL)));
}

TEST_F(PainterTest, PointsThatAreNotNumbersBreakTheLineInsteadOfJumpingToTheOrigin) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Frame frame(200, 200);
    frame.stroke(Path().move_to({nan, nan}).line_to({100, 100}).line_to({180, 100}), TEAL,
                 StrokeStyle::solid(4.0f));
    frame.stroke(Path().move_to({20, 180}).line_to({nan, 0}).line_to({60, 180}).line_to({100, 180}),
                 TEAL, StrokeStyle::solid(4.0f));
    QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter painter(&image);
    paint_frame(painter, frame);
    painter.end();
    EXPECT_TRUE(near(image, 140, 100, expected(TEAL)));
    EXPECT_TRUE(near(image, 50, 50, Qt::black));  // no line from (0, 0)
    EXPECT_TRUE(near(image, 80, 180, expected(TEAL)));
    EXPECT_TRUE(near(image, 40, 180, Qt::black));  // the gap around the missing point
}

}  // namespace
}  // namespace talvora
