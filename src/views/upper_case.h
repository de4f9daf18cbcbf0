#pragma once

#include <string>
#include <string_view>

namespace talvora {

// Full Unicode upper-casing of UTF-8 text, locale-independent ("ß" becomes "SS"). Invalid
// UTF-8 sequences come out as U+FFFD.
std::string upper_case(std::string_view text);

}  // namespace talvora
