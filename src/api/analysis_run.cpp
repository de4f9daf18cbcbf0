/*
 * Builds the body of an analysis run request and posts it, returning the reply as a JSON value or
 * a finished error text. start_run prints the request from analysis_run_request compactly, sends
 * it through post_json with the run error texts and parses the reply.
 */
#include "api/analysis_run.h"

namespace talvora {

Json analysis_run_request(const std::string& upload_id, const std::optional<Json>& config,
                          const std::optional<ScenarioTable>& scenarios) {
    Json request = Json::object();
    request["compare_pair"] = nullptr;
    request["config"] = config.value_or(Json(nullptr));
    // A table that is present is converted by scenario_table_json.
    request["scenarios"] = scenarios ? scenario_table_json(*scenarios) : Json(nullptr);
    request["upload_id"] = upload_id;
    return request;
}

std::expected<Json, std::string> start_run(const ApiClient& client, const std::string& upload_id,
                                           const std::optional<Json>& config,
                                           const std::optional<ScenarioTable>& scenarios) {
    const std::string body = compact_json(analysis_run_request(upload_id, config, scenarios));
    std::expected<std::string, std::string> answer =
        client.post_json("/analysis/run", body, RUN_ERRORS);
    // Transport and status errors arrive already finished from the client and are passed through
    // unchanged.
    if (!answer) return std::unexpected(answer.error());
    std::expected<Json, std::string> value = parse_json_text(*answer);
    // The parser's own message is dropped; a non-JSON reply yields "Parse analysis response: error
    // decoding response body".
    if (!value) return std::unexpected(fill_template(RUN_ERRORS.parse, {DECODE_ERROR_TEXT}));
    return std::move(*value);
}

}  // namespace talvora
