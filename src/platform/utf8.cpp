#include "platform/utf8.h"

#include <cstdint>
#include <optional>

namespace talvora {

namespace {

bool is_continuation(std::uint8_t byte) {
    return (byte & 0xC0) == 0x80;
}

// One decoding step at a position: a valid character and its length, or a bad sequence with
// the length of its longest prefix that could still have become a character; the length is
// absent when the input ends inside the sequence.
struct Step {
    bool valid = false;
    std::optional<std::size_t> length;
};

// Lead bytes and the range allowed for the byte after them, which rules out overlong forms,
// surrogates and values beyond U+10FFFF.
struct Lead {
    std::size_t width;
    std::uint8_t second_min;
    std::uint8_t second_max;
};

std::optional<Lead> lead_of(std::uint8_t byte) {
    if (byte >= 0xC2 && byte <= 0xDF) return Lead{2, 0x80, 0xBF};
    if (byte == 0xE0) return Lead{3, 0xA0, 0xBF};
    if (byte == 0xED) return Lead{3, 0x80, 0x9F};
    if (byte >= 0xE1 && byte <= 0xEF) return Lead{3, 0x80, 0xBF};
    if (byte == 0xF0) return Lead{4, 0x90, 0xBF};
    if (byte >= 0xF1 && byte <= 0xF3) return Lead{4, 0x80, 0xBF};
    if (byte == 0xF4) return Lead{4, 0x80, 0x8F};
    return std::nullopt;
}

Step step_at(std::string_view bytes, std::size_t at) {
    const auto byte_at = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); };
    const std::uint8_t first = byte_at(at);
    if (first < 0x80) return {true, 1};
    const std::optional<Lead> lead = lead_of(first);
    if (!lead) return {false, 1};
    if (at + 1 >= bytes.size()) return {false, std::nullopt};
    const std::uint8_t second = byte_at(at + 1);
    if (second < lead->second_min || second > lead->second_max) return {false, 1};
    for (std::size_t i = 2; i < lead->width; ++i) {
        if (at + i >= bytes.size()) return {false, std::nullopt};
        if (!is_continuation(byte_at(at + i))) return {false, i};
    }
    return {true, lead->width};
}

}  // namespace

std::expected<std::string_view, std::string> decode_utf8(std::string_view bytes) {
    std::size_t at = 0;
    while (at < bytes.size()) {
        const Step step = step_at(bytes, at);
        if (step.valid) {
            at += *step.length;
        } else if (step.length) {
            return std::unexpected("invalid utf-8 sequence of " + std::to_string(*step.length) +
                                   " bytes from index " + std::to_string(at));
        } else {
            return std::unexpected("incomplete utf-8 byte sequence from index " +
                                   std::to_string(at));
        }
    }
    return bytes;
}

bool is_valid_utf8(std::string_view bytes) {
    return decode_utf8(bytes).has_value();
}

std::string lossy_utf8(std::string_view bytes) {
    static constexpr std::string_view replacement = "\xEF\xBF\xBD";
    std::string text;
    text.reserve(bytes.size());
    std::size_t at = 0;
    while (at < bytes.size()) {
        const Step step = step_at(bytes, at);
        if (step.valid) {
            text.append(bytes.substr(at, *step.length));
            at += *step.length;
        } else {
            text.append(replacement);
            at = step.length ? at + *step.length : bytes.size();
        }
    }
    return text;
}

}  // namespace talvora
