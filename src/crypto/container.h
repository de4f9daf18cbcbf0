#pragma once

#include <cstddef>
#include <cstdint>

namespace talvora {

// Layout of a sealed data file: version, salt, nonce, ciphertext, tag.
inline constexpr std::uint8_t CONTAINER_VERSION = 2;
inline constexpr std::size_t SALT_LEN = 16;
inline constexpr std::size_t NONCE_LEN = 12;
inline constexpr std::size_t TAG_LEN = 16;
inline constexpr std::size_t KEY_LEN = 32;
inline constexpr std::size_t SEALED_HEADER_LEN = 1 + SALT_LEN + NONCE_LEN;
inline constexpr std::size_t MIN_SEALED_LEN = SEALED_HEADER_LEN + TAG_LEN;

}  // namespace talvora
