#pragma once

#include <string>

namespace talvora {

inline constexpr double DEFAULT_EVENT_SEVERITY = 0.5;
inline constexpr double DEFAULT_EVENT_PROBABILITY = 0.5;

// One event of the scenario builder.
struct ScenarioEvent {
    std::string event_id;
    std::string name;
    double severity = DEFAULT_EVENT_SEVERITY;
    double probability = DEFAULT_EVENT_PROBABILITY;
    double timing_days = 0.0;
    bool operator==(const ScenarioEvent&) const = default;
};

// One entry of the event catalogue.
struct CatalogEvent {
    std::string id;
    std::string name;
    std::string category;
    double default_timing_days = 0.0;
    bool operator==(const CatalogEvent&) const = default;
};

}  // namespace talvora
