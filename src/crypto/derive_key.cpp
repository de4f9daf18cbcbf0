#include "crypto/derive_key.h"

#include <argon2.h>
#include <openssl/crypto.h>

namespace talvora {
namespace {

constexpr std::uint32_t kPasses = 3;
constexpr std::uint32_t kMemoryKiB = 64 * 1024;
constexpr std::uint32_t kLanes = 1;

}  // namespace

void KeyBuffer::wipe() {
    OPENSSL_cleanse(bytes_.data(), bytes_.size());
}

std::expected<void, std::string> derive_key(std::string_view password,
                                            std::span<const unsigned char, SALT_LEN> salt,
                                            KeyBuffer& key) {
    const int rc = argon2id_hash_raw(kPasses, kMemoryKiB, kLanes, password.data(), password.size(),
                                     salt.data(), salt.size(), key.data(), key.size());
    if (rc != ARGON2_OK) {
        key.wipe();
        return std::unexpected(std::string("Argon2id KDF failed: ") + argon2_error_message(rc));
    }
    return {};
}

}  // namespace talvora
