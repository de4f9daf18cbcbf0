#pragma once

#include <string>

#include "json/json.h"

namespace talvora {

// How a type error names the value it found: "null", "boolean `true`", "integer `7`",
// "floating point `0.5`", "string \"x\"", "sequence" or "map".
std::string found_text(const Json& value);

// The shortest text that reads back as the same double, always with a point or an exponent:
// 1.0, 0.001, 1e21, 1.5e-7.
std::string shortest_float_text(double value);

}  // namespace talvora
