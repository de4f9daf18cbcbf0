#pragma once

#include <string>
#include <string_view>

namespace talvora {

// Decodes bytes as UTF-8, putting U+FFFD in place of each invalid sequence.
std::string lossy_utf8(std::string_view bytes);

}  // namespace talvora
