#pragma once

#include <expected>
#include <string>

#include "api/context.h"
#include "json/json.h"

namespace talvora {

// Posts the projection request and returns the service's answer as any JSON value.
std::expected<Json, std::string> project_scenario(const AppContext& context, const Json& request);

}  // namespace talvora
