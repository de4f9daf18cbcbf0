#pragma once

#include <string>
#include <string_view>

namespace talvora {

// Full Unicode case folding of UTF-8 text, locale-independent, for comparing texts without
// regard to case ("Straße" and "STRASSE" both fold to "strasse"). Invalid UTF-8 sequences come
// out as U+FFFD.
std::string fold_case(std::string_view text);

}  // namespace talvora
