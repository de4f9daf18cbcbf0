/*
 * Turns a JSON value into the short phrase a type error uses to name what it found, and prints
 * doubles as the shortest text that reads back as the same value. found_text switches on the
 * value's kind. Strings go through quoted, which escapes quotes, backslashes and control bytes.
 * Floats go through shortest_float_text, which takes the scientific digits from to_chars and lays
 * them out in plain decimal or exponent form.
 */
#include "api/found_text.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace talvora {

namespace {

// A string as a quoted literal with its special characters escaped.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\0':
                out += "\\0";
                break;
            default:
                if (byte < 0x20 || byte == 0x7F) {
                    char escaped[16];
                    std::snprintf(escaped, sizeof escaped, "\\u{%x}", byte);
                    out += escaped;
                } else {
                    out += c;
                }
        }
    }
    return out + "\"";
}

}  // namespace

std::string shortest_float_text(double value) {
    // Shortest round-trip digits in scientific form, e.g. "1.234e+07", laid out anew below.
    char buffer[64];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    if (error != std::errc{}) return "0.0";
    std::string_view text(buffer, static_cast<std::size_t>(end - buffer));

    std::string sign;
    if (text.front() == '-') {
        sign = "-";
        text.remove_prefix(1);
    }
    // Worked example: 1500.0 prints as "1.5e+03", which gives digits "15", exponent 3, point 4,
    // length 2 and shift 2. The first branch below then yields "1500.0".
    const std::size_t e = text.find('e');
    std::string digits;
    for (char c : text.substr(0, e)) {
        if (c != '.') digits += c;
    }
    const int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
    const int length = static_cast<int>(digits.size());
    // shift is how many zeros the integer part needs after the digits. A negative shift means some
    // digits fall after the point.
    const int point = exponent + 1;  // digits before the decimal point
    const int shift = point - length;

    std::string out;
    // Whole values with at most 16 integer digits are padded with zeros and end in ".0". A value
    // such as 1e21 has point 22, so it falls through to the exponent form.
    if (shift >= 0 && point <= 16) {
        out = digits + std::string(static_cast<std::size_t>(shift), '0') + ".0";
    } else if (point > 0 && point <= 16) {
        out = digits.substr(0, static_cast<std::size_t>(point)) + "." +
              digits.substr(static_cast<std::size_t>(point));
    } else if (point > -5 && point <= 0) {
        out = "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
    } else if (length == 1) {
        // A single digit gets no point, and the exponent carries no sign padding. For 1e21, point
        // is 22, which prints "1e21".
        out = digits + "e" + std::to_string(point - 1);
    } else {
        // Several digits put the point after the first one: 1.5e-7 has digits "15" and point -6,
        // which gives "1.5e-7".
        out = digits.substr(0, 1) + "." + digits.substr(1) + "e" + std::to_string(point - 1);
    }
    return sign + out;
}

// Booleans and numbers show their value in backticks, and strings are quoted with escapes. Arrays,
// objects and byte arrays are named only by their kind.
std::string found_text(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return std::string("boolean `") + (value.get<bool>() ? "true" : "false") + "`";
        case Json::value_t::number_unsigned:
            return "integer `" + std::to_string(value.get<std::uint64_t>()) + "`";
        case Json::value_t::number_integer:
            return "integer `" + std::to_string(value.get<std::int64_t>()) + "`";
        case Json::value_t::number_float:
            return "floating point `" + shortest_float_text(value.get<double>()) + "`";
        case Json::value_t::string:
            return "string " + quoted(value.get<std::string>());
        case Json::value_t::array:
            return "sequence";
        case Json::value_t::object:
            return "map";
        case Json::value_t::binary:
            return "byte array";
        case Json::value_t::discarded:
            return "null";
    }
    // Reached only when type() returns a value outside the enumerators listed above.
    return "null";
}

}  // namespace talvora
