#pragma once

#include <expected>
#include <string>
#include <string_view>

namespace talvora {

// Byte buffers are held in std::string: files are read and written whole as bytes.

// Seals plaintext with a key derived from password. Fails only when the platform's random
// source or cipher fails.
std::expected<std::string, std::string> encrypt_data(std::string_view plaintext,
                                                     std::string_view password);

// Opens a sealed container; every failure has a fixed text.
std::expected<std::string, std::string> decrypt_data(std::string_view sealed,
                                                     std::string_view password);

// True when the content is not empty and starts with '{' or '['. No white space or byte-order
// mark is skipped.
bool is_plain_json(std::string_view content);

}  // namespace talvora
