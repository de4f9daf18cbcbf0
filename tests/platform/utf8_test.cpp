/*
 * Checks decode_utf8, which hands back its input unchanged when every byte sequence is well
 * formed, and otherwise an error text giving the length of the offending sequence and the index of
 * its first byte.
 */
#include "platform/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace talvora {
namespace {

TEST(DecodeUtf8, AcceptsEveryWellFormedWidth) {
    // Sequences of several widths sit back to back in one string, so a decoder that steps a wrong
    // number of bytes past one of them would misread the next.
    const std::string text =
        "a\xC2\x80\xDF\xBF\xE0\xA0\x80\xED\x9F\xBF\xEF\xBF\xBF"
        "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF";
    EXPECT_EQ(decode_utf8(text), text);
    EXPECT_EQ(decode_utf8(""), "");
    // Built with an explicit length so the zero byte stays in the string, which a plain literal
    // would cut off; the zero byte must be accepted as ordinary text.
    EXPECT_EQ(decode_utf8(std::string("\0x", 2)), std::string("\0x", 2));
}

TEST(DecodeUtf8, NamesTheBadSequenceAndWhereItStarts) {
    // The index is where the bad sequence begins, not where the wrong byte sits, and the count is
    // the number of bytes taken before the fault showed: "x\xC3(" gives 1 byte from index 1. Input
    // that merely stops mid-sequence is "incomplete", but bytes that can already no longer form a
    // character are "invalid" even at the end.
    const struct {
        std::string bytes;
        const char* error;
    } cases[] = {
        {"ab\x80", "invalid utf-8 sequence of 1 bytes from index 2"},    // stray continuation
        {"\xC0\xAF", "invalid utf-8 sequence of 1 bytes from index 0"},  // overlong lead
        {"\xF5\x80\x80\x80", "invalid utf-8 sequence of 1 bytes from index 0"},  // beyond U+10FFFF
        {"\xFF", "invalid utf-8 sequence of 1 bytes from index 0"},
        {"x\xC3(", "invalid utf-8 sequence of 1 bytes from index 1"},
        {"\xE0\x9F\x80", "invalid utf-8 sequence of 1 bytes from index 0"},  // overlong
        {"\xED\xA0\x80", "invalid utf-8 sequence of 1 bytes from index 0"},  // surrogate
        {"\xF4\x90\x80\x80", "invalid utf-8 sequence of 1 bytes from index 0"},
        {"\xE2\x82(", "invalid utf-8 sequence of 2 bytes from index 0"},
        {"ok\xF0\x9F\x98(", "invalid utf-8 sequence of 3 bytes from index 2"},
        {"\xC3", "incomplete utf-8 byte sequence from index 0"},
        {"abc\xE2\x82", "incomplete utf-8 byte sequence from index 3"},
        {"\xF0\x9F\x98", "incomplete utf-8 byte sequence from index 0"},
        {"\xE0\x80", "invalid utf-8 sequence of 1 bytes from index 0"},  // bad before the end
    };
    for (const auto& c : cases) {
        const auto decoded = decode_utf8(c.bytes);
        // ASSERT rather than EXPECT, so error() is never read from a successful result; the
        // streamed text names the case that failed.
        ASSERT_FALSE(decoded.has_value()) << c.error;
        EXPECT_EQ(decoded.error(), c.error);
    }
}

}  // namespace
}  // namespace talvora
