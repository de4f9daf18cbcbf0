#pragma once

#include <cstddef>
#include <expected>
#include <string>

#include "api/context.h"
#include "json/json.h"

namespace talvora {

// The largest pretty-printed configuration a save writes.
inline constexpr std::size_t MAX_CONFIG_BYTES = 262'144;

// Reads expectations.json (plain or sealed); a missing file gives DEFAULT_CONFIG.
std::expected<Json, std::string> load_config(const AppContext& context);

// Writes the value sealed to expectations.json, creating the folder when needed.
std::expected<void, std::string> save_config(const AppContext& context, const Json& value);

}  // namespace talvora
