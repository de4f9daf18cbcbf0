#include "commands/config.h"

#include <filesystem>
#include <string_view>
#include <system_error>

#include "commands/default_config.h"
#include "crypto/sealed.h"
#include "platform/utf8.h"
#include "platform/files.h"
#include "platform/machine.h"

namespace talvora {
namespace {

constexpr const char* kConfigFileName = "expectations.json";

std::expected<Json, std::string> parse_config_bytes(std::string_view bytes) {
    const auto text = decode_utf8(bytes);
    if (!text) return std::unexpected(text.error());
    auto value = parse_json_text(*text);
    if (!value) return std::unexpected("Config parse error: " + value.error());
    return value;
}

}  // namespace

std::expected<Json, std::string> load_config(const AppContext& context) {
    const std::filesystem::path path = context.config_dir() / kConfigFileName;

    // No file yet: the default, and nothing is written.
    if (!metadata_available(path)) return parse_json_text(DEFAULT_CONFIG);

    const auto bytes = read_whole_file(path);
    if (!bytes) return std::unexpected(bytes.error());
    if (bytes->empty()) return std::unexpected("Config file is empty");
    if (is_plain_json(*bytes)) return parse_config_bytes(*bytes);

    const auto plain = decrypt_data(*bytes, machine_password());
    if (!plain) return std::unexpected(plain.error());
    return parse_config_bytes(*plain);
}

std::expected<void, std::string> save_config(const AppContext& context, const Json& value) {
    const std::filesystem::path path = context.config_dir() / kConfigFileName;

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
