/*
 * Table tests for the text helpers: status codes with their reason phrases, lossy UTF-8 decoding,
 * how a JSON value is named in error texts, and filling template slots. Each test walks its case
 * table once and compares every output with the expected string.
 */
#include <gtest/gtest.h>

#include "api/api_client.h"
#include "api/found_text.h"
#include "api/status_text.h"
#include "platform/utf8.h"

namespace talvora {
namespace {

TEST(StatusText, CodeAndReasonPhrase) {
    // Codes without a known phrase still start with the number, followed by a marker in place of
    // the phrase.
    const struct {
        long code;
        const char* text;
    } cases[] = {
        {200, "200 OK"},
        {203, "203 Non Authoritative Information"},
        {304, "304 Not Modified"},
        {306, "306 <unknown status code>"},
        {404, "404 Not Found"},
        {413, "413 Payload Too Large"},
        {418, "418 I'm a teapot"},
        {422, "422 Unprocessable Entity"},
        {451, "451 Unavailable For Legal Reasons"},
        {503, "503 Service Unavailable"},
        {509, "509 <unknown status code>"},
        {511, "511 Network Authentication Required"},
        {599, "599 <unknown status code>"},
    };
    for (const auto& c : cases) EXPECT_EQ(status_text(c.code), c.text);
}

TEST(LossyUtf8, EachBadSequenceBecomesOneReplacement) {
    // The replacement character in its three UTF-8 bytes; each expected text counts how many of
    // them a bad input turns into.
    const std::string r = "\xEF\xBF\xBD";
    // The literal after "a\xFF" is split so that the b is not taken into the hex escape. The last
    // case builds a one-byte NUL string with an explicit length, since a plain literal would stop
    // at the NUL.
    const struct {
        std::string bytes;
        std::string text;
    } cases[] = {
        {"plain \xC3\xA9 text", "plain \xC3\xA9 text"},
        {"a\xFF"
         "b",
         "a" + r + "b"},
        {"\xE2\x82(", r + "("},       // a cut sequence followed by more text
        {"\xF0\x9F\x98", r},          // cut at the end: one replacement
        {"\xC0\xAF", r + r},          // overlong form: two bad bytes
        {"\xED\xA0\x80", r + r + r},  // surrogate
        {std::string("\0", 1), std::string("\0", 1)},
    };
    for (const auto& c : cases) EXPECT_EQ(lossy_utf8(c.bytes), c.text);
}

TEST(FoundText, NamesTheKindAndTheValue) {
    // Integers print without a decimal point, while floating point values keep one or use an
    // exponent, as in 1.0 and 1e16. The string case expects the tab escaped inside quotes, and the
    // largest unsigned 64-bit value prints whole.
    const struct {
        Json value;
        const char* text;
    } cases[] = {
        {Json(nullptr), "null"},
        {Json(false), "boolean `false`"},
        {Json(18446744073709551615ULL), "integer `18446744073709551615`"},
        {Json(-12), "integer `-12`"},
        {Json(1.0), "floating point `1.0`"},
        {Json(0.30000001192092896), "floating point `0.30000001192092896`"},
        {Json(-0.001), "floating point `-0.001`"},
        {Json(1e-7), "floating point `1e-7`"},
        {Json(1.5e300), "floating point `1.5e300`"},
        {Json(1e16), "floating point `1e16`"},
        {Json(123456789012345.0), "floating point `123456789012345.0`"},
        {Json("tab\there"), R"(string "tab\there")"},
        {Json::array(), "sequence"},
        {Json::object(), "map"},
    };
    for (const auto& c : cases) EXPECT_EQ(found_text(c.value), c.text);
}

TEST(FillTemplate, FillsSlotsInTurn) {
    EXPECT_EQ(fill_template("Upload failed ({}): {}", {"500 Internal Server Error", ""}),
              "Upload failed (500 Internal Server Error): ");
    // A slot text that itself holds {} is inserted as it is and is not filled again.
    EXPECT_EQ(fill_template("Parse: {}", {"a {} b"}), "Parse: a {} b");
}

}  // namespace
}  // namespace talvora
