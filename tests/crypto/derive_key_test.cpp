/*
 * Checks that derive_key fills a KeyBuffer with fixed Argon2id bytes for a table of password and
 * salt pairs. Each key is compared as lowercase hex, so a mismatch prints both keys readably.
 */
#include "crypto/derive_key.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

namespace talvora {
namespace {

std::string hex_of(const unsigned char* bytes, std::size_t size) {
    std::string out;
    for (std::size_t i = 0; i < size; ++i) {
        std::array<char, 3> pair{};
        // The three-byte buffer holds two hex digits and the terminator. %02x pads small bytes, so
        // 0x0e becomes "0e" and every byte adds exactly two characters.
        std::snprintf(pair.data(), pair.size(), "%02x", bytes[i]);
        out += pair.data();
    }
    return out;
}

std::array<unsigned char, SALT_LEN> salt_from(unsigned char first, unsigned char step) {
    std::array<unsigned char, SALT_LEN> salt{};
    for (std::size_t i = 0; i < salt.size(); ++i) {
        // The cast wraps the sum modulo 256. So first 0xff with step 0 gives all 0xff, and first
        // 0xa0 with step 1 gives 0xa0, 0xa1 and onward.
        salt[i] = static_cast<unsigned char>(first + step * i);
    }
    return salt;
}

// Keys computed with the reference Argon2id library at the same parameters (version 0x13,
// 64 MiB, 3 passes, 1 lane, 32 bytes). Files sealed before stay readable only while these hold.
TEST(DeriveKey, GivesTheReferenceArgon2idBytes) {
    const struct {
        const char* name;
        std::string password;
        std::array<unsigned char, SALT_LEN> salt;
        const char* key;
    } cases[] = {
        {"ascii", "machine-1", salt_from(0x00, 1),
         "0e144d7af0907953436269a4e3761a93c0d5807d66cab5e2ecfe743b57cece7b"},
        {"empty password", "", salt_from(0xff, 0),
         "98bdb9acbc2aa3b8cbf7cbf18ed13c7d398f0ab247de5be2be529e264f6fd287"},
        {"utf-8", "4c4c4544-0042-3510-8052-b4c04f4e3832 \xc3\xa9\xe2\x82\xac", salt_from(0xa0, 1),
         "80ffb68a4c6bfe50d55624cae5ad49cba240812e71269df6a0fdd8253206bd04"},
        {"inner zero byte", std::string("a\0b", 3), salt_from(0x00, 1),
         "be953ca715d22fbd52fe34f7141c67405d01d0199c6efbc2aad593875cf443d1"},
    };
    for (const auto& c : cases) {
        KeyBuffer key;
        const auto derived = derive_key(c.password, c.salt, key);
        // ASSERT ends the test at the first case whose derivation fails and names that case with
        // its error, so no key is compared after a failed derivation.
        ASSERT_TRUE(derived.has_value()) << c.name << ": " << derived.error();
        EXPECT_EQ(hex_of(key.data(), key.size()), c.key) << c.name;
    }
}

}  // namespace
}  // namespace talvora
