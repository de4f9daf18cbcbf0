/*
 * Runs an analysis from start to finish and returns its JSON result or the first error met. It
 * checks the CSV path and size, builds an API client from the context, reads the optional
 * expectations and scenarios data files, uploads the CSV and starts the run. Each step returns
 * early on failure, so nothing is uploaded until every local check and file read has passed. Data
 * files that are missing, empty, sealed but unusable, or unparsable are sent as absent instead of
 * stopping the run.
 */
#include "commands/analysis.h"

#include <optional>

#include "api/analysis_run.h"
#include "api/api_client.h"
#include "api/scenario_table.h"
#include "api/upload.h"
#include "commands/data_files.h"
#include "platform/files.h"

namespace talvora {

namespace {

// A data file whose content cannot be used is sent as null; the run ends only when an existing
// file cannot be read or a plain one is not UTF-8.
std::expected<std::optional<std::string>, std::string> read_optional_data_file(
    const AppContext& context, std::string_view name) {
    auto text = read_data_file(context.config_dir() / name);
    // A missing file also comes back as an empty optional, so it is sent as null just like an
    // unusable one.
    if (text) return std::move(*text);
    switch (text.error().fault) {
        case DataFileFault::Unreadable:
        case DataFileFault::PlainNotUtf8:
            return std::unexpected(std::move(text.error().text));
        case DataFileFault::Empty:
        case DataFileFault::SealedUnusable:
            break;
    }
    return std::nullopt;
}

// A parse failure turns into absence, and its error text is discarded.
template <typename T, typename Parse>
std::optional<T> parse_or_absent(const std::optional<std::string>& text, Parse parse) {
    if (!text) return std::nullopt;
    auto parsed = parse(*text);
    if (!parsed) return std::nullopt;
    return std::move(*parsed);
}

}  // namespace

std::expected<Json, std::string> run_analysis(const std::string& csv_path,
                                              const AppContext& context) {
    // A path with a NUL byte cannot name a file.
    if (csv_path.find('\0') != std::string::npos || !metadata_available(csv_path)) {
        return std::unexpected(std::string("Input file does not exist."));
    }
    // The size is read once, checked against the limit, and then passed on to the upload.
    const std::expected<std::uint64_t, std::string> size = metadata_size(csv_path);
    if (!size) return std::unexpected(size.error());
    if (*size > MAX_INPUT_BYTES) return std::unexpected(input_too_large_text(*size));

    // The client is built only after the local file checks pass.
    std::expected<ApiClient, std::string> client = ApiClient::from_context(context);
    if (!client) return std::unexpected(client.error());

    auto config_text = read_optional_data_file(context, EXPECTATIONS_FILE_NAME);
    if (!config_text) return std::unexpected(config_text.error());
    const std::optional<Json> config = parse_or_absent<Json>(*config_text, parse_json_text);

    auto scenarios_text = read_optional_data_file(context, SCENARIOS_FILE_NAME);
    if (!scenarios_text) return std::unexpected(scenarios_text.error());
    const std::optional<ScenarioTable> scenarios =
        parse_or_absent<ScenarioTable>(*scenarios_text, parse_scenario_table);

    // The upload id returned here is what the run is started against.
    std::expected<std::string, std::string> upload_id = upload_csv(*client, csv_path, *size);
    if (!upload_id) return std::unexpected(upload_id.error());
    return start_run(*client, *upload_id, config, scenarios);
}

}  // namespace talvora
