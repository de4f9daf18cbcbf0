/*
 * Checks the result_doc readers that pull typed values out of a parsed analysis result. member
 * walks a key path, and the readers (count_value, number_value, text_or_dash, flag_value, entries,
 * first_entry and the series and array helpers) turn a missing value or a value of the wrong kind
 * into a default instead of failing. Each test parses a JSON text with doc, reads values by key
 * path and compares them with the value or the default expected.
 */
#include <gtest/gtest.h>

#include "views/result_doc.h"

namespace talvora {
namespace {

// A text that fails to parse records a test failure and yields a default Json.
Json doc(std::string_view text) {
    auto parsed = parse_json_text(text);
    EXPECT_TRUE(parsed.has_value()) << text;
    return parsed.value_or(Json());
}

TEST(ResultDoc, WrongKindOfDocumentGivesDefaultsEverywhere) {
    // For an array, string, null, number or boolean document, member finds nothing, so every
    // reader returns its empty value.
    for (const char* text : {"[1,2]", "\"summary\"", "null", "3", "true"}) {
        const Json d = doc(text);
        const Json& summary = member(d, "summary");
        EXPECT_TRUE(summary.is_null()) << text;
        EXPECT_EQ(count_value(member(d, {"summary", "violation_count"})), 0u) << text;
        EXPECT_EQ(number_value(member(d, {"entropy", "normalized"})), 0.0) << text;
        EXPECT_EQ(text_or_dash(member(d, {"summary", "entropy_regime"})), "\u2014") << text;
        EXPECT_EQ(array_length_text(member(d, {"summary", "assets"})), "") << text;
        EXPECT_TRUE(entries(member(d, {"scenario_matrix", "scenarios"})).empty()) << text;
        EXPECT_EQ(first_entry(member(d, "evi_analysis")), nullptr) << text;
        EXPECT_TRUE(numbers_of(member(d, {"hurst", "rolling"}), "hurst").empty()) << text;
        EXPECT_TRUE(date_labels(member(d, {"hurst", "rolling"})).empty()) << text;
    }
}

TEST(ResultDoc, CountTakesOnlyUnsignedIntegers) {
    struct Case {
        const char* value;
        std::uint64_t expected;
    };
    // Only an unsigned integer counts. 12.0 and 1.2e1 equal 12 but give 0, and so do -12 and "12".
    // 18446744073709551615 is the largest uint64 and passes; one more is out of range and gives 0.
    const Case cases[] = {
        {"12", 12},
        {"0", 0},
        {"12.0", 0},
        {"1.2e1", 0},
        {"-12", 0},
        {"\"12\"", 0},
        {"null", 0},
        {"18446744073709551615", 18446744073709551615ull},
        {"18446744073709551616", 0},
    };
    for (const Case& c : cases) {
        const Json d = doc(std::string("{\"summary\":{\"total_dates\":") + c.value + "}}");
        EXPECT_EQ(count_value(member(d, {"summary", "total_dates"})), c.expected) << c.value;
    }
}

TEST(ResultDoc, NumbersTextsAndFlags) {
    const Json d = doc(R"({"n":{"u":7,"i":-3,"f":0.25,"s":"1","b":true},
                           "t":{"s":"calm","n":3,"e":""},
                           "f":{"t":true,"f":false,"one":1,"s":"true"}})");
    EXPECT_EQ(number_value(member(d, {"n", "u"})), 7.0);
    EXPECT_EQ(number_value(member(d, {"n", "i"})), -3.0);
    EXPECT_EQ(number_value(member(d, {"n", "f"})), 0.25);
    // number_value takes any numeric kind but gives 0 for a string or a boolean. number_if_any
    // returns no value instead, so a missing number can be told apart from zero.
    EXPECT_EQ(number_value(member(d, {"n", "s"})), 0.0);
    EXPECT_EQ(number_value(member(d, {"n", "b"})), 0.0);
    EXPECT_FALSE(number_if_any(member(d, {"n", "s"})).has_value());
    EXPECT_EQ(number_if_any(member(d, {"n", "i"})), -3.0);

    EXPECT_EQ(text_or_dash(member(d, {"t", "s"})), "calm");
    EXPECT_EQ(text_or_dash(member(d, {"t", "n"})), "\u2014");
    // An empty string is still a string, so it stays empty and does not become a dash.
    EXPECT_EQ(text_or_dash(member(d, {"t", "e"})), "");
    EXPECT_EQ(text_or(member(d, {"t", "missing"}), "low"), "low");

    EXPECT_TRUE(flag_value(member(d, {"f", "t"})));
    // Only the boolean true is true; 1, the string "true", false and a missing key are all false.
    for (const char* key : {"f", "one", "s", "missing"}) {
        EXPECT_FALSE(flag_value(member(d, {"f", key}))) << key;
    }
}

TEST(ResultDoc, ObjectsReadInKeyByteOrder) {
    const Json d = doc(R"({"evi_analysis":{"run_b":{"x":2},"run_a":{"x":1}},
                           "mass":{"z":1,"a":2,"B":3,"\u00e9":4}})");
    // first_entry picks by key order, so run_a comes first even though it appears second in the
    // text.
    const Json* first = first_entry(member(d, "evi_analysis"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(number_value(member(*first, "x")), 1.0);
    EXPECT_EQ(first_entry(doc("{}")), nullptr);

    std::vector<std::string> keys;
    for (const auto& [key, value] : entries(member(d, "mass"))) keys.emplace_back(key);
    // Byte order puts uppercase before lowercase and the two-byte é after all ASCII keys.
    EXPECT_EQ(keys, (std::vector<std::string>{"B", "a", "z", "\u00e9"}));
}

TEST(ResultDoc, ValuesAndLabelsOfSeriesAreCollectedApart) {
    const Json d = doc(R"({"series":[
        {"date":"2024-01-02","entropy":0.4},
        {"entropy":0.5},
        {"date":"2024-01-04","entropy":"0.6"},
        {"date":"2024-","entropy":1},
        {"date":"2024","entropy":2},
        {"date":"2024\u00e9x"},
        {"date":20240105},
        "not an object"]})");
    const Json& series = member(d, "series");
    // numbers_of skips the string "0.6" and items that are not objects but keeps an item with no
    // date. date_labels drops the first five bytes ("2024-" gives "01-02"), skips items without a
    // string date, and gives "" for dates of five bytes or fewer. In "2024éx" the cut lands on é's
    // second byte and so moves on to "x".
    EXPECT_EQ(numbers_of(series, "entropy"), (std::vector<double>{0.4, 0.5, 1.0, 2.0}));
    // A cut inside a two-byte character moves on to the next character.
    EXPECT_EQ(date_labels(series), (std::vector<std::string>{"01-02", "01-04", "", "", "x"}));
    // Here the cut falls right at the start of é, so é is kept whole.
    EXPECT_EQ(date_labels(doc(R"([{"date":"2024-\u00e9"}])")),
              (std::vector<std::string>{"\u00e9"}));
}

TEST(ResultDoc, ArrayCountsAndStrings) {
    const Json d = doc(R"({"a":[1,"x",null],"e":[],"o":{"0":1},
                           "s":["rates", 3, "liquidity", null, "credit"]})");
    // array_length_text gives an array's length as text and "" for an object; array_length gives 0
    // for an object; strings_of keeps only string items, in order.
    EXPECT_EQ(array_length_text(member(d, "a")), "3");
    EXPECT_EQ(array_length_text(member(d, "e")), "0");
    EXPECT_EQ(array_length_text(member(d, "o")), "");
    EXPECT_EQ(array_length(member(d, "a")), 3u);
    EXPECT_EQ(array_length(member(d, "o")), 0u);
    EXPECT_EQ(strings_of(member(d, "s")),
              (std::vector<std::string>{"rates", "liquidity", "credit"}));
    EXPECT_TRUE(strings_of(member(d, "o")).empty());
}

}  // namespace
}  // namespace talvora
