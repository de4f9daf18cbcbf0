/*
 * Tests parse_json_text, which reads exactly one JSON document into a Json value or returns an
 * error text ending in the line and column where reading stopped, and pretty_json and
 * compact_json, which print a value back. The parsing cases cover white space around the value,
 * trailing input, nesting depth, the kind of each number and repeated keys. The printing cases
 * cover indentation, key order, escaping, exponent form and invalid UTF-8. Expected values are
 * built with Json::parse, so only the parser under test decides each result.
 */
#include "json/json.h"

#include <gtest/gtest.h>

#include <string>

namespace talvora {
namespace {

// Builds depth opening brackets and then as many closing ones, so depth 3 gives "[[[]]]" and the
// deepest bracket opens at column depth.
std::string nested_arrays(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']');
}

// Wraps 0 in depth objects, each keyed "k". Every opening adds 5 characters, so the n-th brace
// starts at column 5(n-1)+1.
std::string nested_objects(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "{\"k\":";
    text += "0";
    for (int i = 0; i < depth; ++i) text += "}";
    return text;
}

TEST(ParseJsonText, AcceptsOneValueWithSurroundingWhiteSpace) {
    const auto value = parse_json_text(" \t\r\n{\"a\": [1, true, null, \"x\"]}\n\t ");
    ASSERT_TRUE(value.has_value()) << value.error();
    EXPECT_EQ(*value, Json::parse(R"({"a":[1,true,null,"x"]})"));

    // Any value is a document, not only objects.
    for (const char* text : {"42", "\"text\"", "null", "[]", "-0.5"}) {
        EXPECT_TRUE(parse_json_text(text).has_value()) << text;
    }
}

TEST(ParseJsonText, ErrorsNameTheFaultAndWhereTheReaderStopped) {
    using namespace std::string_view_literals;
    struct Case {
        std::string_view text;
        const char* error;  // exact text, or the expected ending when exact is false
        bool exact;
    };
    // Columns count from 1 and point at the first character that was not accepted. In "{\"a\":1}
    // x" the object ends at column 7 and three spaces follow, so x sits at column 11. The empty
    // text reports column 0 because nothing was read. The sv literals keep the NUL and the bytes
    // after it inside the view.
    const Case cases[] = {
        // A NUL byte ends nothing: what follows it is still read.
        {"[1]\0garbage"sv, "trailing characters at line 1 column 4", true},
        {"42 \0"sv, "trailing characters at line 1 column 4", true},
        {"{\"a\":1}\n{\"b\":2}", "trailing characters at line 2 column 1", true},
        {"{\"a\":1}   x", "trailing characters at line 1 column 11", true},
        {"[1] [2]", "trailing characters at line 1 column 5", true},
        {"123abc", "trailing characters at line 1 column 4", true},
        {"\"a b\" \"c d\"", "trailing characters at line 1 column 7", true},
        {"true false", "trailing characters at line 1 column 6", true},
        {"{\"s\": \"}]\"}\r\n ]", "trailing characters at line 2 column 2", true},
        {"", " at line 1 column 0", false},
        {"{\"a\":}", " at line 1 column 6", false},
        {"[1,\n 2,\n x]", " at line 3 column 2", false},
        {"{\"a\" 1}", " at line 1 column 6", false},
        {"[1, 2", " at line 1 column 5", false},
        {"\xEF\xBB\xBF{}", " at line 1 column 1", false},
        {"[1e400]", " at line 1 column 6", false},
    };
    for (const Case& c : cases) {
        const auto value = parse_json_text(c.text);
        ASSERT_FALSE(value.has_value()) << c.text;
        if (c.exact) {
            EXPECT_EQ(value.error(), c.error) << c.text;
        } else {
            EXPECT_TRUE(value.error().ends_with(c.error)) << c.text << " -> " << value.error();
            // The text names the fault before the position.
            EXPECT_GT(value.error().size(), std::string(c.error).size()) << c.text;
        }
    }
}

TEST(ParseJsonText, Accepts127LevelsAndRefusesThe128th) {
    EXPECT_TRUE(parse_json_text(nested_arrays(127)).has_value());
    EXPECT_TRUE(parse_json_text(nested_objects(127)).has_value());

    const auto arrays = parse_json_text(nested_arrays(128));
    ASSERT_FALSE(arrays.has_value());
    // The 128th bracket stands at column 128, so the error points at the bracket that would open
    // the 128th level.
    EXPECT_EQ(arrays.error(), "recursion limit exceeded at line 1 column 128");

    // Mixed containers and brackets inside strings: only real nesting counts.
    const auto objects = parse_json_text("[\"[[[\",\n" + nested_objects(127) + "]");
    ASSERT_FALSE(objects.has_value());
    // The outer array is level 1 and the brackets inside the string add none, so the 127th object
    // is level 128. At 5 characters per opening, it starts at 5 x 126 + 1 = 631 on the second
    // line.
    EXPECT_EQ(objects.error(), "recursion limit exceeded at line 2 column 631");

    // A deep document fails cleanly instead of exhausting the stack.
    EXPECT_FALSE(parse_json_text(nested_arrays(200000)).has_value());
}

TEST(ParseJsonText, NumbersKeepTheirKind) {
    struct Case {
        const char* text;
        Json::value_t kind;
        const char* printed;
    };
    // Integers that fit in 64 bits keep an integer kind: unsigned when not negative, signed down
    // to the least 64-bit value. One past either limit becomes a float. A number with a fraction
    // or an exponent is a float, so 1e2 prints as 100.0.
    const Case cases[] = {
        {"60", Json::value_t::number_unsigned, "60"},
        {"-60", Json::value_t::number_integer, "-60"},
        {"2.0", Json::value_t::number_float, "2.0"},
        {"1e2", Json::value_t::number_float, "100.0"},
        {"0.1", Json::value_t::number_float, "0.1"},
        {"18446744073709551615", Json::value_t::number_unsigned, "18446744073709551615"},
        {"18446744073709551616", Json::value_t::number_float, "1.8446744073709552e19"},
        {"-9223372036854775808", Json::value_t::number_integer, "-9223372036854775808"},
        {"-9223372036854775809", Json::value_t::number_float, "-9.223372036854776e18"},
        {"1E-7", Json::value_t::number_float, "1e-7"},
        {"2.5e-300", Json::value_t::number_float, "2.5e-300"},
        {"1e+100", Json::value_t::number_float, "1e100"},
    };
    for (const Case& c : cases) {
        const auto value = parse_json_text(c.text);
        ASSERT_TRUE(value.has_value()) << c.text;
        EXPECT_EQ(value->type(), c.kind) << c.text;
        EXPECT_EQ(pretty_json(*value), c.printed) << c.text;
    }
}

TEST(ParseJsonText, RepeatedKeyKeepsTheLaterValue) {
    // The later "a" replaces the number 1 with an array, and inside "b" the later "x" replaces
    // [1]. The "a" nested in the array belongs to a separate object and is kept.
    const auto value =
        parse_json_text(R"({"a": 1, "b": {"x": [1], "x": {"y": 2}}, "a": [3, {"a": 4}], "b2": 0})");
    ASSERT_TRUE(value.has_value()) << value.error();
    EXPECT_EQ(*value, Json::parse(R"({"a":[3,{"a":4}],"b":{"x":{"y":2}},"b2":0})"));
}

TEST(PrettyJson, TwoSpaceIndentKeyOrderAndEmptyContainers) {
    const auto value = parse_json_text(
        R"({"b": [1, 2.0, {}], "a": {"z": [], "B": "q\"\\\n\u0001é"}, "é": null, "Z": false})");
    ASSERT_TRUE(value.has_value()) << value.error();
    // Keys come out in byte order, so "Z" precedes "a" and the key that starts with a non-ASCII
    // byte comes last. The quote, backslash, newline and control character are escaped, while é is
    // written as it is.
    const std::string expected =
        "{\n"
        "  \"Z\": false,\n"
        "  \"a\": {\n"
        "    \"B\": \"q\\\"\\\\\\n\\u0001é\",\n"
        "    \"z\": []\n"
        "  },\n"
        "  \"b\": [\n"
        "    1,\n"
        "    2.0,\n"
        "    {}\n"
        "  ],\n"
        "  \"é\": null\n"
        "}";
    EXPECT_EQ(pretty_json(*value), expected);
    EXPECT_EQ(compact_json(*value),
              "{\"Z\":false,\"a\":{\"B\":\"q\\\"\\\\\\n\\u0001é\",\"z\":[]},\"b\":[1,2.0,{}],"
              "\"é\":null}");
}

TEST(PrettyJson, ExponentsAreShortenedOnlyInNumbers) {
    // Only numbers have their exponent shortened: 2E+25 prints as 2e25 and -3e-05 as -3e-5. The
    // key and the strings that look like numbers keep their text.
    const auto value = parse_json_text(R"({"e+05": ["2e+05", "\"1e-05", 2E+25, -3e-05, true]})");
    ASSERT_TRUE(value.has_value()) << value.error();
    EXPECT_EQ(compact_json(*value), R"({"e+05":["2e+05","\"1e-05",2e25,-3e-5,true]})");
    EXPECT_EQ(pretty_json((*value)["e+05"][2]), "2e25");
}

TEST(PrettyJson, InvalidUtf8InAStringDoesNotThrow) {
    // The byte 0xFF cannot appear in valid UTF-8. Both printers put a fixed three-byte sequence in
    // its place instead of throwing, and keep the bytes around it.
    const Json value = {{"k", std::string("a\xFF"
                                          "b")}};
    EXPECT_EQ(pretty_json(value),
              "{\n  \"k\": \"a\xEF\xBF\xBD"
              "b\"\n}");
    EXPECT_EQ(compact_json(value),
              "{\"k\":\"a\xEF\xBF\xBD"
              "b\"}");
}

}  // namespace
}  // namespace talvora
