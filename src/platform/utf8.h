#pragma once

#include <expected>
#include <string>
#include <string_view>

namespace talvora {

// Checks that bytes are UTF-8 text and hands them back as such. Failures name the bad
// sequence: "invalid utf-8 sequence of N bytes from index I" or, when the bytes end inside a
// character, "incomplete utf-8 byte sequence from index I".
std::expected<std::string_view, std::string> decode_utf8(std::string_view bytes);

// True when the bytes are UTF-8 text (no overlong forms, no surrogates, at most U+10FFFF).
bool is_valid_utf8(std::string_view bytes);

// Decodes bytes as UTF-8, putting U+FFFD in place of each invalid sequence.
std::string lossy_utf8(std::string_view bytes);

}  // namespace talvora
