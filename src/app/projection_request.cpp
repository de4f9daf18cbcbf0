/*
 * Turns the scenario builder's events into the projection request JSON. Each event becomes an
 * object holding its id, severity, probability and whole-day timing. These objects sit under the
 * scenario name, next to a null current_regime.
 */
#include "app/projection_request.h"

#include <cmath>
#include <limits>

namespace talvora {

namespace {

// NaN and infinities become JSON null, because JSON numbers cannot represent them.
Json finite_or_null(double value) {
    if (!std::isfinite(value)) return Json(nullptr);
    return Json(value);
}

}  // namespace

// For example, 12.9 gives 12, -3.7 gives -3, and 3e9 gives 2147483647.
std::int32_t saturating_days(double days) {
    if (std::isnan(days)) return 0;
    constexpr double max = std::numeric_limits<std::int32_t>::max();
    constexpr double min = std::numeric_limits<std::int32_t>::min();
    // The range checks come before the cast because casting an out-of-range double to int32 is
    // undefined behaviour.
    if (days >= max) return std::numeric_limits<std::int32_t>::max();
    if (days <= min) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(std::trunc(days));
}

Json build_projection_request(const std::string& scenario_name,
                              const std::vector<ScenarioEvent>& scenario_events) {
    Json events = Json::array();
    for (const ScenarioEvent& event : scenario_events) {
        Json entry = Json::object();
        entry["event_id"] = event.event_id;
        entry["severity"] = finite_or_null(event.severity);
        entry["probability"] = finite_or_null(event.probability);
        entry["timing_days"] = static_cast<std::int64_t>(saturating_days(event.timing_days));
        events.push_back(std::move(entry));
    }
    Json request = Json::object();
    request["name"] = scenario_name;
    request["events"] = std::move(events);
    request["current_regime"] = nullptr;
    return request;
}

}  // namespace talvora
