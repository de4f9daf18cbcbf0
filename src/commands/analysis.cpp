#include "commands/analysis.h"

#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <optional>

#include "api/analysis_run.h"
#include "api/api_client.h"
#include "api/scenario_table.h"
#include "api/upload.h"
#include "crypto/sealed.h"
#include "platform/utf8.h"
#include "platform/files.h"
#include "platform/machine.h"

namespace talvora {

namespace {

// Reads a data file of the configuration folder as UTF-8 text, plain or sealed. Absent when
// the file is missing or its content cannot be used; fails only when an existing file cannot
// be read or a plain one is not UTF-8.
std::expected<std::optional<std::string>, std::string> read_optional_data_file(
    const AppContext& context, const char* name) {
    const std::filesystem::path path = context.config_dir() / name;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;

    const std::string password = machine_password();
    std::expected<std::string, std::string> content = read_whole_file(path);
    if (!content) return std::unexpected(content.error());

    if (is_plain_json(*content)) {
        if (auto utf8 = decode_utf8(*content); !utf8) return std::unexpected(utf8.error());
        return std::move(*content);
    }
    std::expected<std::string, std::string> opened = decrypt_data(*content, password);
    if (!opened || !decode_utf8(*opened)) return std::nullopt;
    return std::move(*opened);
}

template <typename T, typename Parse>
std::optional<T> parse_or_absent(const std::optional<std::string>& text, Parse parse) {
    if (!text) return std::nullopt;
    auto parsed = parse(*text);
    if (!parsed) return std::nullopt;
    return std::move(*parsed);
}

// to_chars rather than printf: the GUI toolkit adopts the user's locale at start-up, which
// would print a decimal comma.
std::string too_large_text(std::uint64_t size) {
    char megabytes[64];
    const auto written =
        std::to_chars(megabytes, megabytes + sizeof megabytes,
                      static_cast<double>(size) / 1048576.0, std::chars_format::fixed, 1);
    return "Input file too large (" + std::string(megabytes, written.ptr) +
           " MB). Maximum is 100 MB.";
}

}  // namespace

std::expected<Json, std::string> run_analysis(const std::string& csv_path,
                                              const AppContext& context) {
    // A path with a NUL byte cannot name a file.
    struct stat info {};
    if (csv_path.find('\0') != std::string::npos || ::stat(csv_path.c_str(), &info) != 0) {
        return std::unexpected(std::string("Input file does not exist."));
    }
    if (::stat(csv_path.c_str(), &info) != 0) return std::unexpected(os_error_text(errno));
    const auto size = static_cast<std::uint64_t>(info.st_size);
    if (size > MAX_INPUT_BYTES) return std::unexpected(too_large_text(size));

    std::expected<ApiClient, std::string> client = ApiClient::from_context(context);
    if (!client) return std::unexpected(client.error());

    auto config_text = read_optional_data_file(context, "expectations.json");
    if (!config_text) return std::unexpected(config_text.error());
    const std::optional<Json> config = parse_or_absent<Json>(*config_text, parse_json_text);

    auto scenarios_text = read_optional_data_file(context, "scenarios.json");
    if (!scenarios_text) return std::unexpected(scenarios_text.error());
    const std::optional<ScenarioTable> scenarios =
        parse_or_absent<ScenarioTable>(*scenarios_text, parse_scenario_table);

    std::expected<std::string, std::string> upload_id = upload_csv(*client, csv_path);
    if (!upload_id) return std::unexpected(upload_id.error());
    return start_run(*client, *upload_id, config, scenarios);
}

}  // namespace talvora
