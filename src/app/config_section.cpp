/*
 * Maps one configuration section to the text the editor shows and folds edited text back into the
 * document. Both directions go through shown_key, which picks the section's preferred key if
 * present and otherwise its fallback. Reading and writing therefore touch the same member.
 */
#include "app/config_section.h"

namespace talvora {

namespace {

// The key of the member a section shows, or the empty view when the document has none.
std::string_view shown_key(const Json& config, ConfigSection section) {
    if (!config.is_object()) return {};
    const ConfigSectionKeys keys = config_section_keys(section);
    // The preferred key wins when the document holds both keys.
    for (std::string_view key : {keys.preferred, keys.fallback}) {
        if (config.contains(key)) return key;
    }
    return {};
}

}  // namespace

std::string section_text(const Json& config, ConfigSection section) {
    const std::string_view key = shown_key(config, section);
    if (key.empty()) return {};
    return pretty_json(*config.find(key));
}

std::expected<void, std::string> fold_section_text(Json& config, ConfigSection section,
                                                   std::string_view text) {
    const std::string_view key = shown_key(config, section);
    // When nothing is shown and nothing was typed, the document stays untouched, and the empty
    // text is never parsed.
    if (key.empty() && text.empty()) return {};
    auto parsed = parse_json_text(text);
    if (!parsed) return std::unexpected("Config parse error: " + parsed.error());
    // The text is parsed before the shape check, so invalid text reports the parse error even on a
    // document that is not an object.
    if (!config.is_object()) {
        return std::unexpected("Config edit not saved: the configuration is not a JSON object");
    }
    // A section the document lacks is added under its fallback name.
    const std::string_view target = key.empty() ? config_section_keys(section).fallback : key;
    config[std::string(target)] = std::move(*parsed);
    return {};
}

}  // namespace talvora
