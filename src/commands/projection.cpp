/*
 * Posts a scenario projection request through a client built from the context and parses the
 * reply; client, transport and parse failures all come back as error text.
 */
#include "commands/projection.h"

#include "api/api_client.h"

namespace talvora {

std::expected<Json, std::string> project_scenario(const AppContext& context, const Json& request) {
    std::expected<ApiClient, std::string> client = ApiClient::from_context(context);
    if (!client) return std::unexpected(client.error());

    std::expected<std::string, std::string> answer =
        client->post_json("/events/project", compact_json(request), PROJECTION_ERRORS);
    if (!answer) return std::unexpected(answer.error());

    std::expected<Json, std::string> value = parse_json_text(*answer);
    if (!value) {
        // The parser's own message is dropped in favour of a fixed decode text.
        return std::unexpected(fill_template(PROJECTION_ERRORS.parse, {DECODE_ERROR_TEXT}));
    }
    return std::move(*value);
}

}  // namespace talvora
