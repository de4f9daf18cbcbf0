/*
 * Tests BarChart drawing on a Frame. The helper names bars "bar0", "bar1" and so on, all in TEAL,
 * and draws them into a frame 200 high. It splits the recorded commands into one fill, label and
 * value triple per bar. The tests then check each bar's rectangle, its value text and where that
 * text sits.
 */
#include "widgets/chart/bar_chart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "frame_probe.h"
#include "widgets/chart/chart_colors.h"

namespace talvora {
namespace {

// Every bar gets this colour, so each fill can be checked against it.
constexpr Rgba TEAL{0.0f, 210.0f / 255.0f, 210.0f / 255.0f, 1.0f};

struct BarShape {
    RectanglePath rect;
    TextItem label;
    TextItem value;
};

// Width defaults to 400, which gives the largest bar 308 px.
std::vector<BarShape> draw_bars(const std::vector<double>& values, float width = 400.0f) {
    std::vector<BarItem> bars;
    for (std::size_t i = 0; i < values.size(); ++i) {
        bars.push_back({std::string("bar").append(std::to_string(i)), values[i], TEAL});
    }
    Frame frame(width, 200.0f);
    BarChart(bars).draw(frame);
    std::vector<BarShape> out;
    const auto& commands = frame.commands();
    // rectangle, label and value of one bar before the next bar's
    for (std::size_t i = 0; i + 2 < commands.size(); i += 3) {
        // std::get throws if a command has another type, so a wrong order fails the test.
        const auto& fill = std::get<FillCommand>(commands[i]);
        EXPECT_EQ(fill.color, TEAL);
        out.push_back({std::get<RectanglePath>(fill.path.segments().at(0)),
                       std::get<TextCommand>(commands[i + 1]).text,
                       std::get<TextCommand>(commands[i + 2]).text});
    }
    // Catches leftover commands that do not make a whole triple, which the loop skips.
    EXPECT_EQ(commands.size(), 3 * values.size());
    return out;
}

TEST(BarChart, BarsScaleToTheLargestValue) {
    struct Case {
        std::vector<double> values;
        std::vector<float> lengths;      // drawn
        std::vector<float> value_x;      // left end of the value text
        std::vector<std::string> texts;  // the value texts
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN marks an expected NaN position, checked with isnan because NaN never equals itself.
    const float no_x = std::numeric_limits<float>::quiet_NaN();
    // The expected value x is 84 plus value times 308 over the largest value, and the drawn length
    // is at least 1. When no value is positive the largest is taken as 0.001, so -2 gives 84 -
    // 616000, and a NaN value gives a NaN x.
    const Case cases[] = {
        {{1, 0.5, 0.25}, {308, 154, 77}, {392, 238, 161}, {"1.00", "0.50", "0.25"}},
        {{1, 0}, {308, 1}, {392, 84}, {"1.00", "0.00"}},
        // a negative bar shows one pixel, its value text sits where its length puts it
        {{1, -0.5}, {308, 1}, {392, -70}, {"1.00", "-0.50"}},
        {{0, 0, 0}, {1, 1, 1}, {84, 84, 84}, {"0.00", "0.00", "0.00"}},
        {{-1, -2}, {1, 1}, {84 - 308000, 84 - 616000}, {"-1.00", "-2.00"}},
        {{nan, 2}, {1, 308}, {no_x, 392}, {"NaN", "2.00"}},
    };
    for (const Case& c : cases) {
        const auto bars = draw_bars(c.values);
        ASSERT_EQ(bars.size(), c.values.size());
        for (std::size_t i = 0; i < bars.size(); ++i) {
            SCOPED_TRACE(c.texts[i]);
            // Rows start 8 px down and step 26 px: a 20 px bar plus a 6 px gap.
            const float y = 8.0f + 26.0f * static_cast<float>(i);
            EXPECT_EQ(bars[i].rect.top_left, (Point{80.0f, y}));
            EXPECT_FLOAT_EQ(bars[i].rect.width, c.lengths[i]);
            EXPECT_EQ(bars[i].rect.height, 20.0f);
            EXPECT_EQ(bars[i].value.content, c.texts[i]);
            if (std::isnan(c.value_x[i])) {
                EXPECT_TRUE(std::isnan(bars[i].value.position.x));
            } else {
                EXPECT_FLOAT_EQ(bars[i].value.position.x, c.value_x[i]);
            }
            // The value text sits 5 px below the top of its row.
            EXPECT_EQ(bars[i].value.position.y, y + 5.0f);
        }
    }
}

TEST(BarChart, LabelAndValueLook) {
    const auto bars = draw_bars({2.0, 1.0}, 300.0f);
    ASSERT_EQ(bars.size(), 2u);
    const TextItem& label = bars[1].label;
    EXPECT_EQ(label.content, "bar1");
    // Right-aligned 6 px left of the bars' start at 80, with y 39 = 8 + 26 + 5 for the second row.
    EXPECT_EQ(label.position, (Point{74.0f, 39.0f}));
    EXPECT_EQ(label.size, 11.0f);
    EXPECT_EQ(label.color, chart_colors::MUTED);
    EXPECT_EQ(label.align_x, TextAlignX::Right);
    EXPECT_EQ(label.align_y, TextAlignY::Top);
    const TextItem& value = bars[0].value;
    EXPECT_EQ(value.position, (Point{300.0f - 8.0f, 13.0f}));  // past the right edge, unclipped
    EXPECT_EQ(value.size, 10.0f);
    EXPECT_EQ(value.color, chart_colors::TEXT);
    EXPECT_EQ(value.align_x, TextAlignX::Left);
    EXPECT_EQ(value.align_y, TextAlignY::Top);
}

TEST(BarChart, EmptyListPaintsNothing) {
    // No bars means no commands, so no triples.
    EXPECT_TRUE(draw_bars({}).empty());
}

}  // namespace
}  // namespace talvora
