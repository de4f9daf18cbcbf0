#include "commands/config.h"

#include <filesystem>
#include <system_error>

#include "commands/data_files.h"
#include "commands/default_config.h"
#include "crypto/sealed.h"
#include "platform/files.h"
#include "platform/machine.h"

namespace talvora {

std::expected<Json, std::string> load_config(const AppContext& context) {
    // Every fault of the file is shown; only a missing file has a fallback.
    const auto text = read_data_file(context.config_dir() / EXPECTATIONS_FILE_NAME);
    if (!text) {
        if (text.error().fault == DataFileFault::Empty) {
            return std::unexpected(std::string("Config file is empty"));
        }
        return std::unexpected(text.error().text);
    }
    // No file yet: the default, and nothing is written.
    if (!*text) return parse_json_text(DEFAULT_CONFIG);

    auto value = parse_json_text(**text);
    if (!value) return std::unexpected("Config parse error: " + value.error());
    return value;
}

std::expected<void, std::string> save_config(const AppContext& context, const Json& value) {
    const std::filesystem::path path = context.config_dir() / EXPECTATIONS_FILE_NAME;

    // Checked before sealing, so an oversized document costs no key derivation.
    const std::string text = pretty_json(value);
    if (text.size() > MAX_CONFIG_BYTES) {
        return std::unexpected("Configuration too large (max 256 KiB).");
    }

    // A failure here shows up as the write's own error below.
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);

    const auto sealed = encrypt_data(text, machine_password());
    if (!sealed) return std::unexpected(sealed.error());
    return write_file_atomic(path, *sealed);
}

}  // namespace talvora
