/*
 * Checks that a byte string is well-formed UTF-8 without converting it, returning the same view on
 * success or an error naming the index where the bad sequence starts. Each lead byte fixes the
 * sequence width. The second byte must fall in a range chosen by the lead, and any later bytes
 * only need to be continuation bytes.
 */
#include "json/utf8.h"

#include <cstddef>
#include <cstdint>

namespace talvora {
namespace {

bool is_continuation(std::uint8_t byte) {
    return (byte & 0xC0) == 0x80;
}

// Allowed range of the second byte after a lead byte; it rules out overlong forms,
// surrogates and code points above U+10FFFF.
struct SecondByte {
    std::uint8_t low;
    std::uint8_t high;
};

SecondByte second_byte_range(std::uint8_t lead) {
    switch (lead) {
        case 0xE0:
            return {0xA0, 0xBF};
        case 0xED:
            return {0x80, 0x9F};
        case 0xF0:
            return {0x90, 0xBF};
        case 0xF4:
            return {0x80, 0x8F};
        default:
            return {0x80, 0xBF};
    }
}

// 0xC0 and 0xC1 could only begin overlong two-byte forms, and 0xF5 upward would exceed U+10FFFF,
// so they get 0, as stray continuation bytes do.
std::size_t sequence_width(std::uint8_t lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

}  // namespace

std::expected<std::string_view, std::string> decode_utf8(std::string_view bytes) {
    const auto byte_at = [&bytes](std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); };
    const auto invalid = [](std::size_t length, std::size_t index) {
        return std::unexpected("invalid utf-8 sequence of " + std::to_string(length) +
                               " bytes from index " + std::to_string(index));
    };
    const auto incomplete = [](std::size_t index) {
        return std::unexpected("incomplete utf-8 byte sequence from index " +
                               std::to_string(index));
    };

    std::size_t i = 0;
    while (i < bytes.size()) {
        const std::uint8_t lead = byte_at(i);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        const std::size_t width = sequence_width(lead);
        if (width == 0) return invalid(1, i);
        // The bad sequence is the longest prefix that could still have become a character.
        for (std::size_t k = 1; k < width; ++k) {
            // Input that ends partway through a sequence is reported at its lead byte, before the
            // last byte present is checked for fit.
            if (i + k >= bytes.size()) return incomplete(i);
            const std::uint8_t next = byte_at(i + k);
            const bool fits =
                k == 1 ? next >= second_byte_range(lead).low && next <= second_byte_range(lead).high
                       : is_continuation(next);
            // For example, with E0 80 the check stops at k = 1 because 0x80 is below 0xA0, which
            // reports a bad sequence of 1 byte at the lead.
            if (!fits) return invalid(k, i);
        }
        i += width;
    }
    return bytes;
}

}  // namespace talvora
