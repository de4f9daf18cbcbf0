/*
 * Checks the commands RiskGauge::draw records into a Frame: two strokes, the full-circle track and
 * then the value arc, followed by three texts: value, caption and label. The arc starts at -π/2
 * and sweeps value/100 of a turn with no clamping. The value text is rounded, while the band
 * colour comes from the unrounded value and is also used for the label. draw_gauge renders a gauge
 * at a chosen size and label, and arc_of pulls the single arc out of a stroke so the tests can
 * read its geometry.
 */
#include "widgets/chart/risk_gauge.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <string>

#include "frame_probe.h"
#include "widgets/chart/chart_colors.h"

namespace talvora {
namespace {

constexpr float PI = std::numbers::pi_v<float>;

// Defaults to a 160 x 160 gauge labelled "Stable", the size the geometry test measures against.
Frame draw_gauge(double value, std::string label = "Stable", float w = 160.0f, float h = 160.0f) {
    Frame frame(w, h);
    RiskGauge(std::move(label), value).draw(frame);
    return frame;
}

// at(0) throws on an empty path instead of reading past it, and std::get throws if the segment is
// not an ArcPath.
ArcPath arc_of(const StrokeCommand& stroke) {
    EXPECT_EQ(stroke.path.segments().size(), 1u);
    return std::get<ArcPath>(stroke.path.segments().at(0));
}

TEST(RiskGauge, GeometryOfA160Gauge) {
    const Frame frame = draw_gauge(50.0);
    EXPECT_EQ(test::order_of(frame), "SSTTT");  // track, arc, value, caption, label
    const auto strokes = test::commands_of<StrokeCommand>(frame);
    const ArcPath track = arc_of(strokes[0]);
    // For 160 x 160 the centre is the middle point (80, 80), and the radius is 68, 12 inside the
    // half-size of 80.
    EXPECT_EQ(track.center, (Point{80.0f, 80.0f}));
    EXPECT_EQ(track.radius, 68.0f);
    EXPECT_EQ(track.start_angle, 0.0f);
    EXPECT_FLOAT_EQ(track.end_angle, 2.0f * PI);
    EXPECT_EQ(strokes[0].color, chart_colors::BORDER);
    EXPECT_EQ(strokes[0].style, StrokeStyle::solid(8.0f));

    const ArcPath arc = arc_of(strokes[1]);
    EXPECT_EQ(arc.center, track.center);
    EXPECT_EQ(arc.radius, 68.0f);
    EXPECT_FLOAT_EQ(arc.start_angle, -PI / 2.0f);  // 12 o'clock
    // For value 50 the end is -π/2 + 0.5 · 2π = π/2.
    EXPECT_FLOAT_EQ(arc.end_angle, PI / 2.0f);     // half a turn clockwise: 6 o'clock
    EXPECT_EQ(strokes[1].style, StrokeStyle::solid(8.0f));

    const auto texts = test::texts_of(frame);
    EXPECT_EQ(texts[0].content, "50");
    // The value text sits 8 above the centre and the caption 16 below it; the label is top-aligned
    // 4 above the bottom edge (160 - 4 = 156).
    EXPECT_EQ(texts[0].position, (Point{80.0f, 72.0f}));
    EXPECT_EQ(texts[0].size, 28.0f);
    EXPECT_EQ(texts[0].color, chart_colors::TEXT);
    EXPECT_EQ(texts[1].content, "Risk Score");
    EXPECT_EQ(texts[1].position, (Point{80.0f, 96.0f}));
    EXPECT_EQ(texts[1].size, 10.0f);
    EXPECT_EQ(texts[1].color, chart_colors::MUTED);
    for (int i : {0, 1}) {
        EXPECT_EQ(texts[i].align_x, TextAlignX::Center);
        EXPECT_EQ(texts[i].align_y, TextAlignY::Center);
    }
    EXPECT_EQ(texts[2].content, "Stable");
    EXPECT_EQ(texts[2].position, (Point{80.0f, 156.0f}));
    EXPECT_EQ(texts[2].size, 11.0f);
    EXPECT_EQ(texts[2].align_x, TextAlignX::Center);
    EXPECT_EQ(texts[2].align_y, TextAlignY::Top);
}

TEST(RiskGauge, WideGaugeTakesItsRadiusFromTheHeight) {
    const Frame frame = draw_gauge(10.0, "x", 300.0f, 160.0f);
    // With a width of 300 only the centre's x moves, to 150; the radius stays 68, as for the 160
    // square.
    const ArcPath track = arc_of(test::commands_of<StrokeCommand>(frame)[0]);
    EXPECT_EQ(track.center, (Point{150.0f, 80.0f}));
    EXPECT_EQ(track.radius, 68.0f);
}

TEST(RiskGauge, BandSweepAndText) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double value;
        Rgba band;
        std::string text;
        std::optional<float> end_angle;  // none: no arc
    };
    // The band boundaries lie between 33 and 33.5 and between 66 and 66.2. Ties in the text round
    // to even: 33.5 gives "34", 42.5 gives "42" and 43.5 gives "44". 66.2 shows "66" yet is
    // DANGER, so the band uses the unrounded value. Zero, negative and NaN values draw no arc.
    const Case cases[] = {
        {0.0, chart_colors::SUCCESS, "0", std::nullopt},
        {-10.0, chart_colors::SUCCESS, "-10", std::nullopt},
        {33.0, chart_colors::SUCCESS, "33", 0.33f * 2.0f * PI - PI / 2.0f},
        {33.5, chart_colors::WARNING, "34", 0.335f * 2.0f * PI - PI / 2.0f},
        {42.5, chart_colors::WARNING, "42", 0.425f * 2.0f * PI - PI / 2.0f},
        {43.5, chart_colors::WARNING, "44", 0.435f * 2.0f * PI - PI / 2.0f},
        {66.0, chart_colors::WARNING, "66", 0.66f * 2.0f * PI - PI / 2.0f},
        {66.2, chart_colors::DANGER, "66", 0.662f * 2.0f * PI - PI / 2.0f},
        {100.0, chart_colors::DANGER, "100", 1.5f * PI},
        {150.0, chart_colors::DANGER, "150", 2.5f * PI},  // not clamped: one and a half turns
        {nan, chart_colors::DANGER, "NaN", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const Frame frame = draw_gauge(c.value);
        const auto strokes = test::commands_of<StrokeCommand>(frame);
        // With no arc, only the track stroke is recorded.
        ASSERT_EQ(strokes.size(), c.end_angle ? 2u : 1u);
        if (c.end_angle) {
            EXPECT_EQ(strokes[1].color, c.band);
            EXPECT_NEAR(arc_of(strokes[1]).end_angle, *c.end_angle, 1e-5f);
        }
        const auto texts = test::texts_of(frame);
        // Three texts are written even for NaN, whose value text reads "NaN".
        ASSERT_EQ(texts.size(), 3u);
        EXPECT_EQ(texts[0].content, c.text);
        EXPECT_EQ(texts[2].color, c.band);  // the label takes the band colour too
    }
}

TEST(RiskGauge, EmptyLabelShowsNoText) {
    const Frame frame = draw_gauge(20.0, "");
    for (const TextItem& t : test::texts_of(frame)) {
        // Only items in the label's row (at y 156) are checked, so the test allows the label item
        // to be missing or present with empty content.
        if (t.position.y > 150.0f) {
            EXPECT_TRUE(t.content.empty());
        }
    }
}

}  // namespace
}  // namespace talvora
