/*
 * Checks the exact compact JSON bytes of a projection request. Keys come out in sorted order,
 * current_regime is null in every case here, and the tests pin down how doubles and timing days
 * are written. ev builds an event whose name is set to text that the request leaves out.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/projection_request.h"

namespace talvora {
namespace {

std::string request_bytes(const std::string& name, const std::vector<ScenarioEvent>& events) {
    return compact_json(build_projection_request(name, events));
}

ScenarioEvent ev(std::string id, double severity, double probability, double days) {
    return ScenarioEvent{std::move(id), "not sent", severity, probability, days};
}

TEST(ProjectionRequest, ShockExampleBytes) {
    EXPECT_EQ(request_bytes("Shock", {ev("e1", 0.5, 0.5, 30.0)}),
              R"({"current_regime":null,"events":[{"event_id":"e1","probability":0.5,)"
              R"("severity":0.5,"timing_days":30}],"name":"Shock"})");
}

TEST(ProjectionRequest, EmptyNameAndNoEvents) {
    // An empty name and no events still give every key, with an empty events array.
    EXPECT_EQ(request_bytes("", {}), R"({"current_regime":null,"events":[],"name":""})");
}

TEST(ProjectionRequest, NumberForms) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // A float slider value widened to double prints with all its digits, 0.30000001192092896, and
    // not as 0.3. NaN and negative infinity become null, and 1.0 keeps its decimal point. Two
    // events may share an id.
    const double slider_03 = static_cast<double>(0.3f);
    EXPECT_EQ(
        request_bytes("n", {ev("a", nan, -inf, 1.0), ev("a", slider_03, 1.0, 0.0)}),
        R"({"current_regime":null,"events":[)"
        R"({"event_id":"a","probability":null,"severity":null,"timing_days":1},)"
        R"({"event_id":"a","probability":1.0,"severity":0.30000001192092896,"timing_days":0}],)"
        R"("name":"n"})");
}

TEST(ProjectionRequest, TimingDaysTruncatesAndSaturates) {
    // Timing days are cut toward zero into a 32-bit int and clamped at its ends. For example, -0.5
    // gives 0, 1e10 gives 2147483647, infinity gives the matching end, and NaN gives 0.
    const struct {
        double in;
        std::int32_t out;
    } cases[] = {
        {12.9, 12},
        {-12.9, -12},
        {-0.5, 0},
        {1e10, 2147483647},
        {-1e10, -2147483648},
        {2147483647.0, 2147483647},
        {-2147483648.0, -2147483648},
        {std::numeric_limits<double>::infinity(), 2147483647},
        {-std::numeric_limits<double>::infinity(), -2147483648},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    // Each value is checked both through saturating_days and inside the built request, where it
    // must be stored as a JSON integer.
    for (const auto& c : cases) {
        EXPECT_EQ(saturating_days(c.in), c.out) << c.in;
        Json request = build_projection_request("x", {ev("e", 0.5, 0.5, c.in)});
        const Json& days = request["events"][0]["timing_days"];
        EXPECT_TRUE(days.is_number_integer()) << c.in;
        EXPECT_EQ(days.get<std::int64_t>(), c.out) << c.in;
    }
    // The lowest int32 value is written as a plain integer in the compact bytes.
    EXPECT_EQ(request_bytes("", {ev("e", 0.5, 0.5, -1e10)}),
              R"({"current_regime":null,"events":[{"event_id":"e","probability":0.5,)"
              R"("severity":0.5,"timing_days":-2147483648}],"name":""})");
}

}  // namespace
}  // namespace talvora
