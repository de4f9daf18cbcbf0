#pragma once

#include <array>
#include <expected>
#include <span>
#include <string>
#include <string_view>

#include "crypto/container.h"

namespace talvora {

// A key that wipes itself when it goes out of scope, however that happens.
class KeyBuffer {
  public:
    KeyBuffer() = default;
    KeyBuffer(const KeyBuffer&) = delete;
    KeyBuffer& operator=(const KeyBuffer&) = delete;
    ~KeyBuffer() { wipe(); }

    void wipe();
    unsigned char* data() { return bytes_.data(); }
    const unsigned char* data() const { return bytes_.data(); }
    static constexpr std::size_t size() { return KEY_LEN; }

  private:
    std::array<unsigned char, KEY_LEN> bytes_{};
};

// Argon2id (version 0x13, 64 MiB, 3 passes, 1 lane) of password and salt into key.
std::expected<void, std::string> derive_key(std::string_view password,
                                            std::span<const unsigned char, SALT_LEN> salt,
                                            KeyBuffer& key);

}  // namespace talvora
