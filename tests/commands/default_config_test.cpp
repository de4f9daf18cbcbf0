/*
 * Pins DEFAULT_CONFIG: its exact byte length and closing newline, and that it parses to an object
 * of 15 sections holding 52 leaf values. It also checks that the sections appear in a fixed order
 * in the text, and that numbers keep their integer or floating kind after parsing. count_leaves
 * recurses only into objects, so each array counts as a single leaf.
 */
#include "commands/default_config.h"

#include <gtest/gtest.h>

#include <string>

#include "json/json.h"

namespace talvora {
namespace {

std::size_t count_leaves(const Json& value) {
    // Scalars and arrays count as one leaf each. Example: {"a": {"b": 1, "c": [1, 2]}} counts 2.
    if (!value.is_object()) return 1;
    std::size_t leaves = 0;
    for (const auto& member : value) leaves += count_leaves(member);
    return leaves;
}

TEST(DefaultConfig, TextLayoutSectionsAndValues) {
    EXPECT_EQ(DEFAULT_CONFIG.size(), 1832u);
    EXPECT_TRUE(DEFAULT_CONFIG.ends_with("\n}\n"));

    const auto value = parse_json_text(DEFAULT_CONFIG);
    ASSERT_TRUE(value.has_value()) << value.error();
    ASSERT_TRUE(value->is_object());
    EXPECT_EQ(count_leaves(*value), 52u);

    // The sections stand in this order in the text; the parsed value holds them sorted.
    const char* sections[] = {
        "domains", "envelope", "features", "violation",       "stress_thresholds",
        "evi",     "entropy",  "gas",      "divergence",      "conformal",
        "mmd",     "energy",   "hurst",    "tail_dependence", "spectral"};
    EXPECT_EQ(value->size(), std::size(sections));
    std::size_t previous = 0;
    for (const char* section : sections) {
        // A newline, two spaces and then the quoted name with ": {" matches only top-level section
        // headers, since deeper keys carry more indentation.
        const std::size_t at = DEFAULT_CONFIG.find("\n  \"" + std::string(section) + "\": {");
        ASSERT_NE(at, std::string_view::npos) << section;
        EXPECT_GT(at, previous) << section;
        previous = at;
        EXPECT_TRUE(value->contains(section)) << section;
    }

    // Values keep their written kind.
    const Json& doc = *value;
    // 60 has to stay an unsigned integer and 2.0 a float, not be merged into one number kind.
    EXPECT_TRUE(doc["envelope"]["baseline_window"].is_number_unsigned());
    EXPECT_EQ(doc["envelope"]["baseline_window"], 60);
    EXPECT_TRUE(doc["envelope"]["tolerance_std"].is_number_float());
    EXPECT_EQ(doc["envelope"]["tolerance_std"], 2.0);
    EXPECT_EQ(doc["features"]["scales"], Json::parse("[7, 14, 30]"));
    EXPECT_EQ(doc["domains"]["liquidity"],
              Json::parse(R"({"features": ["turnover", "volume_share"], "weights": [0.6, 0.4]})"));
    // Equal sizes plus every key being a known domain means domain_severities covers exactly the
    // domains.
    EXPECT_EQ(doc["evi"]["domain_severities"].size(), doc["domains"].size());
    for (const auto& [domain, severity] : doc["evi"]["domain_severities"].items()) {
        EXPECT_TRUE(doc["domains"].contains(domain)) << domain;
        EXPECT_TRUE(severity.is_number_float()) << domain;
    }
    EXPECT_EQ(doc["tail_dependence"]["quantile"], 0.95);
    EXPECT_EQ(doc["hurst"]["window"], 100);
    // The section names are envelope and stress_thresholds, and these near forms must not appear.
    EXPECT_FALSE(doc.contains("envelopes"));
    EXPECT_FALSE(doc.contains("thresholds"));
}

}  // namespace
}  // namespace talvora
