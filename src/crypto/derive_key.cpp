#include "crypto/derive_key.h"

#include <openssl/crypto.h>
#include <sodium.h>

#include <cerrno>
#include <system_error>

namespace talvora {
namespace {

// Argon2id version 0x13 with one lane; 64 MiB, 3 passes.
constexpr unsigned long long kPasses = 3;
constexpr std::size_t kMemoryBytes = std::size_t{64} * 1024 * 1024;

// Picks the fastest Argon2 code for this processor; without it the portable one runs.
bool sodium_ready() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// libsodium reports why it refused through errno.
std::string refusal_text(int error) {
    if (error == 0) return "unknown error";
    return std::generic_category().message(error);
}

}  // namespace

void KeyBuffer::wipe() {
    OPENSSL_cleanse(bytes_.data(), bytes_.size());
}

std::expected<void, std::string> derive_key(std::string_view password,
                                            std::span<const unsigned char, SALT_LEN> salt,
                                            KeyBuffer& key) {
    static_assert(SALT_LEN == crypto_pwhash_SALTBYTES);
    if (!sodium_ready()) {
        key.wipe();
        return std::unexpected(std::string("Argon2id KDF failed: library could not start"));
    }
    errno = 0;
    const int rc = crypto_pwhash(key.data(), key.size(), password.data(), password.size(),
                                 salt.data(), kPasses, kMemoryBytes, crypto_pwhash_ALG_ARGON2ID13);
    if (rc != 0) {
        const int error = errno;
        key.wipe();
        return std::unexpected("Argon2id KDF failed: " + refusal_text(error));
    }
    return {};
}

}  // namespace talvora
