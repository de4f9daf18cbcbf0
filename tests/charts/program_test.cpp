/*
 * Checks the layer that runs canvas programs. draw_program runs a program, and returns a frame
 * sized to the requested bounds, only when both sides are at least one pixel; a NaN side counts as
 * too small. same_as must agree in both directions and report a match only for two charts of the
 * same kind built from identical data. CountingProgram counts its draw calls, which shows that
 * rejected bounds skip drawing entirely rather than drawing into an empty frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "gui/frame.h"
#include "widgets/chart/charts.h"

namespace talvora {
namespace {

constexpr Rgba BLUE{0.08f, 0.45f, 0.9f, 1.0f};
constexpr Rgba RED{1.0f, 0.27f, 0.23f, 1.0f};

// Fills the whole frame and counts its calls; same_as always answers false, so it never matches
// any other program.
class CountingProgram final : public CanvasProgram {
  public:
    void draw(Frame& frame) const override {
        ++draws;
        frame.fill(Path().rectangle({0, 0}, frame.width(), frame.height()), BLUE);
    }
    bool same_as(const CanvasProgram&) const override { return false; }
    // Mutable because draw is a const override but still has to record each call.
    mutable int draws = 0;
};

TEST(DrawProgram, BoundsUnderOnePixelDrawNothing) {
    struct Case {
        float w, h;
        bool drawn;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each axis is tested below one pixel on its own, then zero by zero and a NaN width, then
    // exactly 1 x 1 as the smallest size that draws, then fractional sizes.
    const Case cases[] = {{0.5f, 100, false}, {100, 0.5f, false}, {0, 0, false},
                          {nan, 10, false},   {1, 1, true},       {300.25f, 99.5f, true}};
    for (const Case& c : cases) {
        // A new program for each case, so draws starts at zero and the expected count is 0 or 1.
        CountingProgram program;
        const auto frame = draw_program(program, c.w, c.h);
        EXPECT_EQ(frame.has_value(), c.drawn) << c.w << " x " << c.h;
        EXPECT_EQ(program.draws, c.drawn ? 1 : 0);
        if (frame) {
            // Fractional bounds pass through unrounded, e.g. a 300.25 by 99.5 frame.
            EXPECT_EQ(frame->width(), c.w);
            EXPECT_EQ(frame->height(), c.h);
        }
    }
}

using Make = std::function<std::shared_ptr<const CanvasProgram>()>;

TEST(SameAs, EqualDataOnlyForTheSameKindAndData) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Each factory returns a maker rather than a chart, so every call builds a separate object and
    // a match can only come from equal data, never from sharing one pointer.
    const auto line = [](std::vector<double> v, bool dashed = false, std::uint64_t marker = 1) {
        return [=] {
            return std::make_shared<LineChart>(std::vector<LineSeries>{{"s", v, BLUE, dashed}},
                                               std::vector<std::string>{"a", "b"},
                                               std::vector<ChartMarker>{{"m", marker, RED}});
        };
    };
    const auto area = [](std::vector<double> v, Rgba color = BLUE) {
        return [=] {
            return std::make_shared<AreaChart>(std::vector<AreaSeries>{{"s", v, color}},
                                               std::vector<std::string>{"a"});
        };
    };
    const auto bars = [](double v) {
        return [=] { return std::make_shared<BarChart>(std::vector<BarItem>{{"b", v, RED}}); };
    };
    const auto gauge = [](double v, std::string label = "Stable") {
        return [=] { return std::make_shared<RiskGauge>(label, v); };
    };
    struct Case {
        Make a;
        Make b;
        bool same;
    };
    const Case cases[] = {
        {line({1, 2}), line({1, 2}), true},
        {line({1, nan}), line({1, nan}), true},  // NaN data still equals its copy
        {line({1, 2}), line({1, 3}), false},
        {line({1, 2}), line({1, 2}, true), false},
        {line({1, 2}), line({1, 2}, false, 0), false},
        {area({1, 2}), area({1, 2}), true},
        {area({1, 2}), area({1, 2}, RED), false},
        {area({1, 2}), line({1, 2}), false},
        {bars(0.5), bars(0.5), true},
        {bars(0.5), bars(0.25), false},
        {gauge(40), gauge(40), true},
        {gauge(40), gauge(40, "Volatile"), false},
        {gauge(40), gauge(41), false},
        {gauge(40), bars(40), false},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // The two sides of a case are built independently, even when both use the same factory
        // arguments.
        const auto a = cases[i].a();
        const auto b = cases[i].b();
        // Comparing in both orders catches a same_as that checks only the other object's kind,
        // e.g. gauge(40) against bars(40).
        EXPECT_EQ(a->same_as(*b), cases[i].same) << "case " << i;
        EXPECT_EQ(b->same_as(*a), cases[i].same) << "case " << i;
    }
}

}  // namespace
}  // namespace talvora
