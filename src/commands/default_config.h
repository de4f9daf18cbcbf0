#pragma once

#include <string_view>

namespace talvora {

// The configuration document used when expectations.json does not exist.
extern const std::string_view DEFAULT_CONFIG;

}  // namespace talvora
