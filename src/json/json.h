#pragma once

#include <expected>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace talvora {

// Objects keep their members sorted by key (byte order); integers, unsigned integers and
// floating-point numbers stay apart.
using Json = nlohmann::json;

// Reads one JSON document. White space around it is allowed; anything else after it is an
// error. Every error text ends with " at line L column C".
std::expected<Json, std::string> parse_json_text(std::string_view text);

// Two-space indented form, one member or element per line, no trailing line break.
std::string pretty_json(const Json& value);

// Compact form: no spaces, no line breaks.
std::string compact_json(const Json& value);

}  // namespace talvora
