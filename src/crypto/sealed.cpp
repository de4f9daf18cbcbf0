/*
 * Seals and opens data files with AES-256-GCM under a key that Argon2id derives from a password
 * and a random per-file salt. encrypt_data lays out version, salt, nonce, ciphertext and tag in
 * one buffer, and decrypt_data reads that layout back and authenticates before returning anything.
 * Both wipe the key once the cipher context holds it.
 */
#include "crypto/sealed.h"

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <memory>

#include "crypto/container.h"
#include "crypto/derive_key.h"

namespace talvora {
namespace {

// One text for every failure after key derivation, so a wrong password cannot be told apart from
// altered bytes.
constexpr const char* kTampered = "Decryption failed: invalid key or tampered data";

// The cipher takes int lengths, so long buffers go through in pieces.
constexpr std::size_t kChunk = std::size_t{1} << 30;

// Deleter that lets unique_ptr release the cipher context on every return path.
struct CipherCtxFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree>;

// The oldest queued OpenSSL error as text; the rest of the queue is dropped.
std::string openssl_error_text() {
    // ERR_get_error takes the oldest entry; clearing afterwards keeps stale entries out of the
    // next failure's text.
    const unsigned long code = ERR_get_error();
    ERR_clear_error();
    if (code == 0) return "unknown error";
    std::array<char, 256> buffer{};
    ERR_error_string_n(code, buffer.data(), buffer.size());
    return buffer.data();
}

unsigned char* bytes_of(std::string& s) {
    return reinterpret_cast<unsigned char*>(s.data());
}

const unsigned char* bytes_of(std::string_view s) {
    return reinterpret_cast<const unsigned char*>(s.data());
}

// Runs the cipher over input into output (same length) piece by piece.
template <typename Update>
bool run_cipher(Update update, EVP_CIPHER_CTX* ctx, const unsigned char* input,
                unsigned char* output, std::size_t length) {
    std::size_t done = 0;
    while (done < length) {
        // Each piece is at most kChunk, so the cast to int cannot overflow; 2.5 GiB runs as 1 GiB,
        // 1 GiB, then 0.5 GiB.
        const int piece = static_cast<int>(std::min(kChunk, length - done));
        int written = 0;
        // GCM is a stream mode, so a piece must come out the same length it went in; anything else
        // counts as failure.
        if (update(ctx, output + done, &written, input + done, piece) != 1 || written != piece) {
            return false;
        }
        done += static_cast<std::size_t>(piece);
    }
    return true;
}

}  // namespace

std::expected<std::string, std::string> encrypt_data(std::string_view plaintext,
                                                     std::string_view password) {
    ERR_clear_error();
    std::array<unsigned char, SALT_LEN> salt{};
    if (RAND_bytes(salt.data(), static_cast<int>(salt.size())) != 1) {
        return std::unexpected("RNG failed: " + openssl_error_text());
    }

    KeyBuffer key;  // wiped on every way out from here on
    if (auto derived = derive_key(password, salt, key); !derived) {
        return std::unexpected(derived.error());
    }

    const CipherCtx ctx(EVP_CIPHER_CTX_new());
    // Only the key is set here; the nonce is drawn afterwards and installed by a second init call,
    // which keeps this key.
    if (!ctx ||
        EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), nullptr) != 1) {
        return std::unexpected("Encryption failed: " + openssl_error_text());
    }

    std::array<unsigned char, NONCE_LEN> nonce{};
    if (RAND_bytes(nonce.data(), static_cast<int>(nonce.size())) != 1) {
        return std::unexpected("RNG failed: " + openssl_error_text());
    }
    if (EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, nullptr, nonce.data()) != 1) {
        return std::unexpected("Encryption failed: " + openssl_error_text());
    }
    key.wipe();  // the cipher holds its own copy now

    // One allocation of the final size: header, ciphertext, tag.
    std::string sealed(plaintext.size() + MIN_SEALED_LEN, '\0');
    // Byte 0 is the version, bytes 1 to 16 the salt, 17 to 28 the nonce, then the ciphertext, then
    // the 16-byte tag; a 100-byte plaintext gives 145 bytes.
    unsigned char* out = bytes_of(sealed);
    out[0] = CONTAINER_VERSION;
    std::memcpy(out + 1, salt.data(), SALT_LEN);
    std::memcpy(out + 1 + SALT_LEN, nonce.data(), NONCE_LEN);
    unsigned char* body = out + SEALED_HEADER_LEN;
    unsigned char* tag = body + plaintext.size();

    int final_len = 0;
    // GCM adds no padding, so Final writes no bytes; it completes the tag, which is then copied
    // straight after the ciphertext.
    if (!run_cipher(EVP_EncryptUpdate, ctx.get(), bytes_of(plaintext), body, plaintext.size()) ||
        EVP_EncryptFinal_ex(ctx.get(), tag, &final_len) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(TAG_LEN), tag) != 1) {
        return std::unexpected("Encryption failed: " + openssl_error_text());
    }
    return sealed;
}

std::expected<std::string, std::string> decrypt_data(std::string_view sealed,
                                                     std::string_view password) {
    // Checks run as empty, then version byte, then length, so a short buffer with the wrong first
    // byte reports the version.
    if (sealed.empty()) return std::unexpected("Encrypted data is empty");
    if (static_cast<unsigned char>(sealed[0]) != CONTAINER_VERSION) {
        return std::unexpected("Unknown encryption format version");
    }
    if (sealed.size() < MIN_SEALED_LEN) return std::unexpected("Encrypted data too short");

    const unsigned char* in = bytes_of(sealed);
    const std::span<const unsigned char, SALT_LEN> salt(in + 1, SALT_LEN);
    const unsigned char* nonce = in + 1 + SALT_LEN;
    const unsigned char* body = in + SEALED_HEADER_LEN;
    // The ciphertext is what remains after header and tag; a 45-byte container holds an empty
    // plaintext.
    const std::size_t length = sealed.size() - MIN_SEALED_LEN;

    ERR_clear_error();
    KeyBuffer key;  // wiped on every way out
    if (auto derived = derive_key(password, salt, key); !derived) {
        return std::unexpected(derived.error());
    }
    const CipherCtx ctx(EVP_CIPHER_CTX_new());
    const bool ready =
        ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), nonce) == 1;
    // The nonce comes from the container, so key and nonce go in one call; the key is wiped before
    // the result is checked, on both paths.
    key.wipe();
    if (!ready) {
        ERR_clear_error();
        return std::unexpected(kTampered);
    }

    std::string plain(length, '\0');
    // The tag API takes a non-const pointer but only reads from it.
    std::array<unsigned char, TAG_LEN> tag{};
    std::memcpy(tag.data(), body + length, TAG_LEN);
    int final_len = 0;
    // The tag must be set before Final, where GCM checks it; Update has already written plaintext
    // by then, hence the wipe below.
    const bool opened = run_cipher(EVP_DecryptUpdate, ctx.get(), body, bytes_of(plain), length) &&
                        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG,
                                            static_cast<int>(TAG_LEN), tag.data()) == 1 &&
                        EVP_DecryptFinal_ex(ctx.get(), bytes_of(plain) + length, &final_len) == 1;
    if (!opened) {
        // Nothing of an unauthenticated plaintext leaves this function.
        OPENSSL_cleanse(plain.data(), plain.size());
        ERR_clear_error();
        return std::unexpected(kTampered);
    }
    return plain;
}

bool is_plain_json(std::string_view content) {
    return !content.empty() && (content.front() == '{' || content.front() == '[');
}

}  // namespace talvora
