#pragma once

#include <expected>
#include <string>
#include <string_view>

namespace talvora {

// Checks that bytes are UTF-8. The failure text names the first bad sequence:
// "invalid utf-8 sequence of N bytes from index I" or, when the input ends inside a sequence,
// "incomplete utf-8 byte sequence from index I".
std::expected<void, std::string> check_utf8(std::string_view bytes);

// Decodes bytes as UTF-8, putting U+FFFD in place of each invalid sequence.
std::string lossy_utf8(std::string_view bytes);

}  // namespace talvora
