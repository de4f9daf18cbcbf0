/*
 * Exercises the container that encrypt_data seals and decrypt_data opens: a version byte, a salt,
 * a nonce, then ciphertext as long as the plaintext, with a tag of TAG_LEN bytes at the end. A
 * container sealed elsewhere pins the format, and round trips show a fresh salt and nonce on each
 * call. Flipped bits, a wrong password, malformed input and a password the hash refuses must each
 * give a fixed error text. is_plain_json is judged on the first byte alone.
 */
#include "crypto/sealed.h"

#include <gtest/gtest.h>
#include <sys/mman.h>

#include <cstddef>
#include <string>

#include "crypto/container.h"

namespace talvora {
namespace {

constexpr const char* kTampered = "Decryption failed: invalid key or tampered data";

// Reads two hex digits at a time in base 16. A trailing odd digit is dropped, because the loop
// needs both characters of a pair.
std::string from_hex(std::string_view hex) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    }
    return bytes;
}

// Sealed independently of this code base (Argon2id 64 MiB / 3 passes / 1 lane, AES-256-GCM):
// password "machine-1", salt 00..0f, nonce 64..6f, plaintext {"a": [1, 2.0]}.
const std::string kReference = from_hex(
    "02000102030405060708090a0b0c0d0e0f6465666768696a6b6c6d6e6f5db523efc735fe469e7fb27cb906ac00"
    "de3d135d6220172fb42688cd8da034");
constexpr const char* kReferencePlain = R"({"a": [1, 2.0]})";

TEST(SealedContainer, OpensAContainerSealedElsewhereWithTheSameParameters) {
    const auto plain = decrypt_data(kReference, "machine-1");
    ASSERT_TRUE(plain.has_value()) << plain.error();
    EXPECT_EQ(*plain, kReferencePlain);
}

TEST(SealedContainer, RoundTripWithFreshSaltAndNonceEachTime) {
    const auto empty = encrypt_data("", "pw");
    ASSERT_TRUE(empty.has_value()) << empty.error();
    EXPECT_EQ(empty->size(), MIN_SEALED_LEN);
    // Empty plaintext yields only the header and tag, 45 bytes in all. The later size check shows
    // the ciphertext adds exactly one byte per plaintext byte.
    EXPECT_EQ(empty->size(), 45u);
    EXPECT_EQ(static_cast<unsigned char>((*empty)[0]), CONTAINER_VERSION);
    const auto opened_empty = decrypt_data(*empty, "pw");
    ASSERT_TRUE(opened_empty.has_value()) << opened_empty.error();
    EXPECT_TRUE(opened_empty->empty());

    // A two-byte UTF-8 character, a newline and an inner zero byte show that the container carries
    // any bytes unchanged. The string is built from pieces so the zero byte is kept.
    const std::string text = std::string("{\"k\": \"\xC3\xA9\"}\n") + std::string(1, '\0') + "x";
    const auto first = encrypt_data(text, "pw");
    const auto second = encrypt_data(text, "pw");
    ASSERT_TRUE(first.has_value() && second.has_value());
    EXPECT_EQ(first->size(), text.size() + 45);
    // Salt and nonce are drawn anew, so the whole container differs.
    EXPECT_NE(first->substr(1, SALT_LEN), second->substr(1, SALT_LEN));
    EXPECT_NE(first->substr(1 + SALT_LEN, NONCE_LEN), second->substr(1 + SALT_LEN, NONCE_LEN));
    EXPECT_NE(first->substr(SEALED_HEADER_LEN), second->substr(SEALED_HEADER_LEN));
    EXPECT_EQ(decrypt_data(*first, "pw"), text);
    EXPECT_EQ(decrypt_data(*second, "pw"), text);
}

TEST(SealedContainer, AnyChangedByteOrOtherPasswordIsRefused) {
    // Each region gets its lowest bit flipped, and the tag offset is the container's last byte.
    // Every change, like the wrong password after the loop, must give the same kTampered text, so
    // the message does not tell these cases apart.
    const std::size_t tag_start = kReference.size() - TAG_LEN;
    const struct {
        const char* region;
        std::size_t offset;
    } regions[] = {
        {"salt", 1 + 7},
        {"nonce", 1 + SALT_LEN + 3},
        {"ciphertext", SEALED_HEADER_LEN + 2},
        {"tag", tag_start + TAG_LEN - 1},
    };
    for (const auto& region : regions) {
        std::string changed = kReference;
        changed[region.offset] = static_cast<char>(changed[region.offset] ^ 0x01);
        const auto opened = decrypt_data(changed, "machine-1");
        ASSERT_FALSE(opened.has_value()) << region.region;
        EXPECT_EQ(opened.error(), kTampered) << region.region;
    }
    const auto other = decrypt_data(kReference, "machine-2");
    ASSERT_FALSE(other.has_value());
    EXPECT_EQ(other.error(), kTampered);
}

TEST(SealedContainer, MalformedInputIsRefusedBeforeAnyDerivation) {
    const struct {
        std::string input;
        const char* error;
    } cases[] = {
        {"", "Encrypted data is empty"},
        {std::string(1, '\x02'), "Encrypted data too short"},
        {std::string(1, '\x02') + std::string(43, 'x'), "Encrypted data too short"},
        {"{\"a\": 1}", "Unknown encryption format version"},
        {" {\"a\": 1}", "Unknown encryption format version"},
        {std::string(1, '\x01') + kReference.substr(1), "Unknown encryption format version"},
        {std::string(1, '\x03') + kReference.substr(1), "Unknown encryption format version"},
        {"\xEF\xBB\xBF{}", "Unknown encryption format version"},
    };
    // The cases fix the order of checks: empty input first, then the version byte, then the
    // length. An 8-byte JSON text is refused for its version although it is too short. 0x02 alone,
    // or 0x02 plus 43 bytes (44 in all, one under 45), is reported as too short.
    for (const auto& c : cases) {
        const auto opened = decrypt_data(c.input, "pw");
        ASSERT_FALSE(opened.has_value()) << c.input.size();
        EXPECT_EQ(opened.error(), c.error) << c.input.size();
    }
}

TEST(SealedContainer, HashRefusalIsPassedOnByBothOperations) {
    // A password of 2^32 bytes is the one input the hash refuses; reserve address space for
    // it without touching it.
    const std::size_t length = std::size_t{1} << 32;
    // PROT_NONE makes any read of the password fault, so both calls must refuse it without reading
    // its bytes. MAP_NORESERVE keeps the reservation from claiming memory.
    void* region =
        mmap(nullptr, length, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    ASSERT_NE(region, MAP_FAILED);
    const std::string_view huge(static_cast<const char*>(region), length);

    const auto sealed = encrypt_data("{}", huge);
    const auto opened = decrypt_data(kReference, huge);
    // The region is unmapped before the assertions, because a failed ASSERT returns early and
    // would leave it mapped.
    munmap(region, length);

    ASSERT_FALSE(sealed.has_value());
    EXPECT_TRUE(sealed.error().starts_with("Argon2id KDF failed: ")) << sealed.error();
    EXPECT_GT(sealed.error().size(), std::string("Argon2id KDF failed: ").size());
    ASSERT_FALSE(opened.has_value());
    // kReference passes the format checks, so decrypt_data reaches derivation and must pass on the
    // identical KDF error text.
    EXPECT_EQ(opened.error(), sealed.error());
}

// Only the first byte counts, and it must be exactly '{' or '['. Leading whitespace, a byte order
// mark, empty input and those brackets with bit 7 set are refused. So is a sealed container, which
// starts with its version byte.
TEST(IsPlainJson, OnlyAnOpeningBraceOrBracketAtTheFirstByte) {
    const struct {
        std::string content;
        bool plain;
    } cases[] = {
        {"{}", true},        {"[1, 2]", true},    {"{not json", true},
        {"[", true},         {"", false},         {" {}", false},
        {"\n[]", false},     {"\t{}", false},     {"\xEF\xBB\xBF{}", false},
        {"42", false},       {"\"text\"", false}, {"}", false},
        {"]", false},        {"\xFB{}", false},  // '{' with the high bit set
        {"\xDB[]", false},                       // '[' with the high bit set
        {kReference, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(is_plain_json(c.content), c.plain) << c.content;
    }
}

}  // namespace
}  // namespace talvora
