/*
 * Draws line and area charts into a Frame display list and checks the commands with the
 * frame_probe helpers. The tests cover the five-line value grid both charts share and how the
 * value scale is padded around the data. They also check where series points, markers and area
 * fills land, and the order they are painted in. At the default 460 x 160 size the plot runs from
 * x 48 to 448 and from y 12 to 132, which the constants below encode.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "frame_probe.h"
#include "widgets/chart/area_chart.h"
#include "widgets/chart/chart_colors.h"
#include "widgets/chart/line_chart.h"

namespace talvora {
namespace {

constexpr float W = 460.0f;  // plot width 400
constexpr float H = 160.0f;  // plot height 120
constexpr float PW = 400.0f;
constexpr float PH = 120.0f;
// The plot's bottom edge, 28 px above the frame's bottom; its top edge sits at 12.
constexpr float BOTTOM = H - 28.0f;
// The plot's right edge, 12 px in; with the left edge at 48 the plot is 400 wide.
constexpr float RIGHT = W - 12.0f;
constexpr Rgba BLUE{0.08f, 0.45f, 0.9f, 1.0f};
constexpr Rgba RED{1.0f, 0.27f, 0.23f, 1.0f};
const double NaN = std::numeric_limits<double>::quiet_NaN();

// Builds the chart fresh for each frame; w and h default to the 460 x 160 size all expectations
// assume.
Frame draw_line(std::vector<LineSeries> series, std::vector<std::string> labels = {},
                std::vector<ChartMarker> markers = {}, float w = W, float h = H) {
    Frame frame(w, h);
    LineChart(std::move(series), std::move(labels), std::move(markers)).draw(frame);
    return frame;
}

Frame draw_area(std::vector<AreaSeries> series, std::vector<std::string> labels = {}, float w = W,
                float h = H) {
    Frame frame(w, h);
    AreaChart(std::move(series), std::move(labels)).draw(frame);
    return frame;
}

TEST(ValueGrid, GridValuesFollowTheDataRangeInBothCharts) {
    struct Case {
        std::vector<std::vector<double>> series;
        std::vector<std::string> grid;  // bottom to top
    };
    const std::vector<std::string> unit = {"-0.10", "0.20", "0.50", "0.80", "1.10"};
    // The scale pads the data range by a tenth of its span at each end and splits it into four
    // steps, so 10..20 becomes 9..21 in steps of 3. Data with no extent (flat, a single value or
    // none) falls back to 0..1, padded to -0.1..1.1 in steps of 0.3. For -5..-1 the span is 4 and
    // the padding 0.4, giving -5.4..-0.6 in steps of 1.2.
    const Case cases[] = {
        {{{10, 20}}, {"9.00", "12.00", "15.00", "18.00", "21.00"}},
        {{{0, 0.5, 1}}, unit},
        {{{5, 5, 5}}, unit},  // flat
        {{{7}}, unit},        // a single value: no extent
        {{}, unit},           // no series
        {{{}}, unit},         // an empty series
        {{{-5, -1}}, {"-5.40", "-4.20", "-3.00", "-1.80", "-0.60"}},
        {{{-2, 3}}, {"-2.50", "-1.00", "0.50", "2.00", "3.50"}},
        // every series counts, also one too short to draw; NaN is passed over
        {{{12, 20}, {10}}, {"9.00", "12.00", "15.00", "18.00", "21.00"}},
        {{{NaN, 10, NaN, 20}}, {"9.00", "12.00", "15.00", "18.00", "21.00"}},
    };
    for (const Case& c : cases) {
        std::vector<LineSeries> lines;
        std::vector<AreaSeries> areas;
        for (const auto& v : c.series) {
            lines.push_back({"s", v, BLUE, false});
            areas.push_back({"s", v, BLUE});
        }
        // Both charts must give the same grid for the same values.
        for (const Frame& frame : {draw_line(lines), draw_area(areas)}) {
            const auto texts = test::texts_of(frame);
            ASSERT_GE(texts.size(), 5u);
            const auto contents = test::contents_of(texts);
            // The grid values are the first five texts, bottom to top.
            const std::vector<std::string> grid(contents.begin(), contents.begin() + 5);
            EXPECT_EQ(grid, c.grid);
        }
    }
}

TEST(ValueGrid, LinesAndValuesAlternateBottomFirst) {
    const Frame frame = draw_line({});
    // With no series and no labels the frame holds only the grid: a line and then its value, five
    // times.
    EXPECT_EQ(test::order_of(frame), "STSTSTSTST");
    const auto strokes = test::commands_of<StrokeCommand>(frame);
    const auto texts = test::texts_of(frame);
    for (int k = 0; k < 5; ++k) {
        // Grid lines sit 30 px apart, from 132 up to 12. Each value is right-aligned 4 px left of
        // the plot and 5 px above its line.
        const float y = BOTTOM - PH * 0.25f * static_cast<float>(k);
        EXPECT_EQ(test::points_of(strokes[k].path), (std::vector<Point>{{48, y}, {RIGHT, y}}));
        EXPECT_EQ(strokes[k].color, chart_colors::BORDER);
        EXPECT_EQ(strokes[k].style, StrokeStyle::solid(0.5f));
        EXPECT_EQ(texts[k].position, (Point{44.0f, y - 5.0f}));
        EXPECT_EQ(texts[k].size, 10.0f);
        EXPECT_EQ(texts[k].color, chart_colors::MUTED);
        EXPECT_EQ(texts[k].align_x, TextAlignX::Right);
        EXPECT_EQ(texts[k].align_y, TextAlignY::Top);
    }
}

TEST(LineChart, SeriesSpanThePlotWidthOnTheValueScale) {
    std::vector<double> ten(10, 15.0);
    ten[0] = 10.0;
    std::vector<double> fifty(50, 15.0);
    fifty[49] = 20.0;
    // Together the series range over 10..20, so the scale is 9..21: 12 units over 120 px, or 10 px
    // per unit.
    const Frame frame = draw_line({{"a", ten, BLUE, false}, {"b", fifty, RED, false}});
    const auto strokes = test::commands_of<StrokeCommand>(frame);
    ASSERT_EQ(strokes.size(), 7u);  // 5 grid lines and 2 series
    const auto a = test::points_of(strokes[5].path);
    const auto b = test::points_of(strokes[6].path);
    ASSERT_EQ(a.size(), 10u);
    ASSERT_EQ(b.size(), 50u);
    EXPECT_FALSE(test::is_closed(strokes[5].path));
    // 10 lies a twelfth of the plot height above the bottom edge, 20 a twelfth below the top
    EXPECT_FLOAT_EQ(a[0].y, BOTTOM - PH / 12.0f);
    EXPECT_FLOAT_EQ(b[49].y, 12.0f + PH / 12.0f);
    // Each series spans the full plot width whatever its length. Point i of n sits at 48 + 400 * i
    // / (n - 1), so point 3 of 10 is at 48 + 400/3.
    EXPECT_FLOAT_EQ(a[0].x, 48.0f);
    EXPECT_FLOAT_EQ(a[9].x, RIGHT);
    EXPECT_FLOAT_EQ(b[0].x, 48.0f);
    EXPECT_FLOAT_EQ(b[49].x, RIGHT);
    EXPECT_FLOAT_EQ(a[3].x, 48.0f + PW / 3.0f);
    EXPECT_EQ(strokes[5].color, BLUE);
    EXPECT_EQ(strokes[6].color, RED);
    EXPECT_EQ(strokes[5].style, StrokeStyle::solid(1.5f));
}

TEST(LineChart, FlatSeriesIsDrawnOffTheUnitScale) {
    const Frame frame = draw_line({{"flat", {5, 5, 5}, BLUE, false}});
    const auto line = test::commands_of<StrokeCommand>(frame).back();
    // The flat series leaves the scale at -0.1..1.1, so 5 maps to (5 + 0.1) / 1.2 = 4.25 plot
    // heights above the bottom. That gives y = (1 - 4.25) * 120 + 12 = -378.
    const float expected = (1.0f - static_cast<float>(5.1 / 1.2)) * PH + 12.0f;
    for (const Point& p : test::points_of(line.path)) EXPECT_FLOAT_EQ(p.y, expected);
    EXPECT_LT(expected, 0.0f);  // above the widget, and not clipped away
}

TEST(LineChart, DashedSeriesAndShortSeries) {
    const Frame frame = draw_line(
        {{"one", {3}, RED, false}, {"dash", {1, 2}, BLUE, true}, {"none", {}, RED, false}});
    const auto strokes = test::commands_of<StrokeCommand>(frame);
    // Series with fewer than two values draw no line.
    ASSERT_EQ(strokes.size(), 6u);  // grid and only the dashed series
    EXPECT_EQ(strokes[5].color, BLUE);
    // Dashed series use 5 on, 3 off, with butt caps and miter joins.
    EXPECT_EQ(strokes[5].style.dash, (DashPattern{{5.0f, 3.0f}, 0.0f}));
    EXPECT_EQ(strokes[5].style.cap, LineCap::Butt);
    EXPECT_EQ(strokes[5].style.join, LineJoin::Miter);
}

TEST(LineChart, MarkersSitAtLabelSlots) {
    struct Case {
        std::size_t label_count;
        std::uint64_t index;
        float x;
    };
    // A marker at index i of n labels sits at 48 + 400 * i / (n - 1), so index 6 of 5 labels gives
    // 6/4 = 1.5 plot widths. With fewer than two labels there is no spacing, so every marker sits
    // in the middle.
    const Case cases[] = {
        {5, 0, 48.0f},
        {5, 4, RIGHT},
        {5, 2, 48.0f + PW / 2.0f},
        {5, 6, 48.0f + PW * 1.5f},  // not clamped: right of the plot
        {1, 3, 48.0f + PW / 2.0f},  // fewer than two labels: the middle
        {0, 0, 48.0f + PW / 2.0f},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> labels(c.label_count, "d");
        const Frame frame = draw_line({}, labels, {{"label", c.index, RED}});
        const auto marker = test::commands_of<StrokeCommand>(frame).back();
        // Markers are vertical lines from the plot's top edge to its bottom edge.
        EXPECT_EQ(test::points_of(marker.path), (std::vector<Point>{{c.x, 12.0f}, {c.x, BOTTOM}}))
            << c.label_count << " labels, index " << c.index;
        EXPECT_EQ(marker.color, RED);
        EXPECT_EQ(marker.style, StrokeStyle::dashed(1.5f, 6.0f, 3.0f));
    }
}

TEST(LineChart, PaintsGridThenLabelsThenMarkersThenSeries) {
    const Frame frame = draw_line({{"s", {1, 2}, BLUE, false}}, {"a", "b"}, {{"m", 1, RED}});
    // The grid comes first, then the two label texts, the marker stroke and last the series, so
    // series lines cover markers.
    EXPECT_EQ(test::order_of(frame),
              "STSTSTSTST"
              "TT"
              "S"
              "S");
    const auto strokes = test::commands_of<StrokeCommand>(frame);
    EXPECT_EQ(strokes[5].color, RED);
    EXPECT_EQ(strokes[6].color, BLUE);
}

TEST(LineChart, ZeroPlotHeightPutsEverythingOnTheTopEdge) {
    // At a height of 40 the bottom edge is 40 - 28 = 12, the same as the top edge, so the plot has
    // no height.
    const Frame frame = draw_line({{"s", {1, 4, 2}, BLUE, false}}, {}, {}, 300.0f, 40.0f);
    for (const StrokeCommand& s : test::commands_of<StrokeCommand>(frame)) {
        for (const Point& p : test::points_of(s.path)) EXPECT_EQ(p.y, 12.0f);
    }
}

TEST(AreaChart, FillReachesDownOrUpToTheBaseline) {
    struct Case {
        std::vector<double> values;
        float baseline;
    };
    // When the scale's bottom is above 0 the fill stops at the plot's bottom edge; otherwise it
    // reaches the y of the value 0, even above the plot. For -5..-1 the scale is -5.4..-0.6, so 0
    // lies 0.6 / 4.8 = 0.125 plot heights above the top. For -2..3 the scale is -2.5..3.5 and 0
    // lies 2.5 / 6 = 5/12 above the bottom. For 0..1 it lies 0.1 / 1.2 = 1/12 above the bottom.
    const Case cases[] = {
        {{10, 20}, BOTTOM},                     // scale bottom above 0: the plot's bottom edge
        {{-5, -1}, 12.0f - 0.125f * PH},        // the value 0, above the plot area
        {{-2, 3}, BOTTOM - 5.0f / 12.0f * PH},  // the value 0 inside the plot
        {{0, 1}, BOTTOM - PH / 12.0f},
    };
    for (const Case& c : cases) {
        const Frame frame = draw_area({{"s", c.values, BLUE}});
        const auto fills = test::commands_of<FillCommand>(frame);
        ASSERT_EQ(fills.size(), 1u);
        EXPECT_EQ(fills[0].color, BLUE.with_alpha(0.25f));
        EXPECT_EQ(fills[0].edges, FillEdges::Hard);  // the line on top smooths the slopes
        EXPECT_TRUE(test::is_closed(fills[0].path));
        const auto polygon = test::points_of(fills[0].path);
        const auto line = test::points_of(test::commands_of<StrokeCommand>(frame).back().path);
        // The polygon is the line's points with one baseline point added at each end, at the
        // plot's left and right edges.
        ASSERT_EQ(polygon.size(), line.size() + 2);
        EXPECT_FLOAT_EQ(polygon.front().x, 48.0f);
        EXPECT_NEAR(polygon.front().y, c.baseline, 1e-4f) << c.values[0];
        EXPECT_FLOAT_EQ(polygon.back().x, RIGHT);
        EXPECT_NEAR(polygon.back().y, c.baseline, 1e-4f);
        EXPECT_EQ(std::vector<Point>(polygon.begin() + 1, polygon.end() - 1), line);
    }
}

TEST(AreaChart, EachSeriesFillsThenStrokesInOrder) {
    // The one-value series draws neither fill nor line but still counts in the scale. The data
    // range becomes 1..9, padded by 0.8 to a top of 9.80.
    const Frame frame = draw_area({{"a", {1, 3, 2}, BLUE}, {"short", {9}, RED}, {"b", {2, 1}, RED}},
                                  {"x", "y", "z"});
    EXPECT_EQ(test::order_of(frame),
              "STSTSTSTST"
              "TTT"
              "FS"
              "FS");
    const auto strokes = test::commands_of<StrokeCommand>(frame);
    EXPECT_EQ(strokes[5].color, BLUE);
    EXPECT_EQ(strokes[5].style, StrokeStyle::solid(1.5f));
    EXPECT_EQ(strokes[6].color, RED);
    // the one-value series still widens the scale to 9
    EXPECT_EQ(test::texts_of(frame)[4].content, "9.80");
}

TEST(Charts, SeriesNamesAndMarkerLabelsAreNeverDrawn) {
    const std::string name = "SeriesName-1";
    const std::string marker = "MarkerLabel-2";
    // The name and the marker label are distinctive, so any text that contained them would show up
    // in the search below.
    const Frame line = draw_line({{name, {1, 2}, BLUE, true}}, {"a", "b"}, {{marker, 0, RED}});
    const Frame area = draw_area({{name, {1, 2}, BLUE}}, {"a", "b"});
    for (const Frame* frame : {&line, &area}) {
        for (const TextItem& t : test::texts_of(*frame)) {
            EXPECT_EQ(t.content.find(name), std::string::npos);
            EXPECT_EQ(t.content.find(marker), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace talvora
