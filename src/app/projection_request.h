#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/scenario.h"
#include "json/json.h"

namespace talvora {

// The projection request document; written compactly, its keys go out in byte order.
Json build_projection_request(const std::string& scenario_name,
                              const std::vector<ScenarioEvent>& scenario_events);

// Truncates toward zero and saturates at the 32-bit range; not-a-number gives 0.
std::int32_t saturating_days(double days);

}  // namespace talvora
