#include "gui/qt/painter.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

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

// The same display list with every fill smoothed.
Frame all_smooth(const Frame& frame) {
    Frame out(frame.width(), frame.height());
    for (const DrawCommand& command : frame.commands()) {
        if (const auto* f = std::get_if<FillCommand>(&command)) {
            out.fill(f->path, f->color, FillEdges::Smooth);
        }
        if (const auto* s = std::get_if<StrokeCommand>(&command)) {
            out.stroke(s->path, s->color, s->style);
        }
        if (const auto* t = std::get_if<TextCommand>(&command)) out.fill_text(t->text);
    }
    return out;
}

// A frame painted as the chart widget paints its picture: onto transparent pixels, at a pixel
// ratio.
QImage picture_of(const Frame& frame, qreal ratio) {
    QImage image(static_cast<int>(std::ceil(frame.width() * ratio)),
                 static_cast<int>(std::ceil(frame.height() * ratio)),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paint_frame(painter, frame);
    return image;
}

// The largest difference of any channel (alpha included) between two pictures of one size.
int largest_channel_difference(const QImage& a, const QImage& b) {
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest =
                std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    }
    return largest;
}

// A noisy series that keeps a different phase per series, like a set of trajectories.
std::vector<double> noisy(std::size_t n, double phase, double offset) {
    std::vector<double> values(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i);
        values[i] = offset + std::sin(t * 0.05 + phase) + 0.3 * std::sin(t * 0.9 + phase * 2.0);
    }
    return values;
}

TEST_F(PainterTest, HardFillsDropSmoothingOnSlopesOnly) {
    // A triangle with a sloped edge and a horizontal edge half way through a pixel row.
    Frame frame(100, 100);
    frame.fill(Path().move_to({10, 10.5f}).line_to({90, 10.5f}).line_to({10, 80}).close(), TEAL,
               FillEdges::Hard);
    const QImage hard = picture_of(frame, 1.0);
    const QImage smooth = picture_of(all_smooth(frame), 1.0);

    // Along the slope every pixel is either filled or empty.
    int partly_covered = 0;
    for (int y = 11; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            const int alpha = qAlpha(hard.pixel(x, y));
            if (alpha != 0 && alpha != 255) ++partly_covered;
        }
    }
    EXPECT_EQ(partly_covered, 0);
    EXPECT_GT(largest_channel_difference(hard, smooth), 64);
    // The horizontal edge keeps its place: its row stays half covered, as when smoothed.
    int moved = 0;
    for (int x = 12; x < 80; ++x) {
        if (hard.pixel(x, 10) != smooth.pixel(x, 10)) ++moved;
    }
    EXPECT_EQ(moved, 0);
    EXPECT_NEAR(qAlpha(hard.pixel(40, 10)), 128, 2);
}

TEST_F(PainterTest, AreaFillsStayWithinFourLevelsOfTheSmoothPicture) {
    const Rgba colors[] = {BLUE,
                           TEAL,
                           chart_colors::DANGER,
                           chart_colors::WARNING,
                           chart_colors::SUCCESS,
                           {0.6f, 0.4f, 1.0f, 1.0f}};
    const auto chart = [&](std::size_t count, std::size_t points, double offset) {
        std::vector<AreaSeries> series;
        for (std::size_t s = 0; s < count; ++s) {
            series.push_back({std::to_string(s),
                              noisy(points, 0.7 * static_cast<double>(s), offset), colors[s]});
        }
        return AreaChart(std::move(series), {"a", "b", "c"});
    };
    const struct {
        const char* name;
        AreaChart chart;
        float width;
        float height;
        qreal ratio;
    } cases[] = {
        // The value 0 falls inside a pixel row, under six overlapping fills.
        {"around zero", chart(6, 120, 0.3), 1200, 300, 1.0},
        {"around zero, short series", chart(6, 12, 0.3), 1200, 300, 1.0},
        {"above zero: filled down to the plot's bottom edge", chart(4, 90, 5.0), 700, 260, 1.0},
        {"below zero: filled up to the value 0 above the plot", chart(3, 60, -5.0), 640, 220, 1.0},
        {"twice the pixels", chart(6, 120, 0.3), 601, 301, 2.0},
        {"a pixel ratio between whole pixels", chart(6, 120, 0.3), 600, 300, 1.5},
        // A flat series is drawn off the 0..1 scale; this one by far more than a screen.
        {"far off the widget", AreaChart({{"flat", {1e30, 1e30}, BLUE}}, {}), 400, 200, 1.0},
    };
    for (const auto& c : cases) {
        const auto frame = draw_program(c.chart, c.width, c.height);
        ASSERT_TRUE(frame.has_value());
        const QImage hard = picture_of(*frame, c.ratio);
        const QImage smooth = picture_of(all_smooth(*frame), c.ratio);
        EXPECT_LE(largest_channel_difference(hard, smooth), 4) << c.name;
    }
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
