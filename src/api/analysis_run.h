#pragma once

#include <expected>
#include <optional>
#include <string>

#include "api/api_client.h"
#include "api/scenario_table.h"
#include "json/json.h"

namespace talvora {

// The run request: compare_pair (always null), config, scenarios and upload_id, keys in
// byte order. An absent document is sent as null.
Json analysis_run_request(const std::string& upload_id, const std::optional<Json>& config,
                          const std::optional<ScenarioTable>& scenarios);

// Sends the run request and returns the answer as any JSON value.
std::expected<Json, std::string> start_run(const ApiClient& client, const std::string& upload_id,
                                           const std::optional<Json>& config,
                                           const std::optional<ScenarioTable>& scenarios);

}  // namespace talvora
