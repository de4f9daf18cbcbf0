/*
 * Checks read_projected_outcome, which turns a JSON answer into either a ProjectedOutcome or an
 * error string. full_answer supplies an object with every field plus unknown members, and
 * expected_outcome is the value that answer must read as. The tests then rebuild the same answer
 * as a nine-element array, swap in numbers of other JSON kinds, and apply one edit per refusal
 * case to compare the exact error text. Maps in the result are ordered by key bytes, so comparing
 * whole outcomes does not depend on member order in the answer.
 */
#include "api/projected_outcome.h"

#include <gtest/gtest.h>

namespace talvora {
namespace {

// Carries unknown members (version at the top, note inside a point) that must be skipped. It also
// gives trajectory points in both accepted forms: an object with day and stress, and a two-element
// array.
Json full_answer() {
    return Json::parse(R"({
        "scenario_name": "Shock",
        "probability_weighted_stress": {"credit": 0.25, "rates": 0.1},
        "peak_stress": {"rates": 0.6, "credit": 0.9, "Equity": 0.4},
        "risk_score": 70,
        "expected_duration_days": 45.5,
        "domain_trajectories": {
            "credit": [{"day": 0, "stress": 0.1, "note": "skipped"}, [3, 0.42]],
            "rates": []
        },
        "regime_classification": "stressed",
        "narrative": "Credit leads.",
        "comparable_periods": [
            {"date_range": "2008-09 to 2009-03", "description": "GFC",
             "similarity_score": 0.8, "outcome_summary": "Spreads widened."}
        ],
        "version": 3
    })");
}

// Both credit points read the same way, whether written as an object or as the [3, 0.42] pair; the
// empty rates list is kept as an empty trajectory.
ProjectedOutcome expected_outcome() {
    ProjectedOutcome outcome;
    outcome.scenario_name = "Shock";
    outcome.probability_weighted_stress = {{"credit", 0.25}, {"rates", 0.1}};
    outcome.peak_stress = {{"Equity", 0.4}, {"credit", 0.9}, {"rates", 0.6}};
    outcome.risk_score = 70.0;
    outcome.expected_duration_days = 45.5;
    outcome.domain_trajectories = {{"credit", {{0.0, 0.1}, {3.0, 0.42}}}, {"rates", {}}};
    outcome.regime_classification = "stressed";
    outcome.narrative = "Credit leads.";
    outcome.comparable_periods = {{"2008-09 to 2009-03", "GFC", 0.8, "Spreads widened."}};
    return outcome;
}

TEST(ReadProjectedOutcome, ReadsTheObjectFormAndSkipsUnknownMembers) {
    const auto outcome = read_projected_outcome(full_answer());
    ASSERT_TRUE(outcome.has_value()) << outcome.error();
    EXPECT_EQ(*outcome, expected_outcome());

    // Maps come out in key byte order whatever order the answer used.
    std::vector<std::string> domains;
    // Uppercase E is byte 0x45 and lowercase c is 0x63, so Equity sorts before credit and rates.
    for (const auto& [domain, stress] : outcome->peak_stress) domains.push_back(domain);
    EXPECT_EQ(domains, (std::vector<std::string>{"Equity", "credit", "rates"}));
}

TEST(ReadProjectedOutcome, ReadsTheArrayFormInDeclarationOrder) {
    const Json answer = full_answer();
    Json array = Json::array();
    // The array form is positional, and these nine names are the order the reader expects. version
    // is left out because a tenth element is refused, as a later case shows.
    for (const char* field : {"scenario_name", "probability_weighted_stress", "peak_stress",
                              "risk_score", "expected_duration_days", "domain_trajectories",
                              "regime_classification", "narrative", "comparable_periods"}) {
        array.push_back(answer[field]);
    }
    const auto outcome = read_projected_outcome(array);
    ASSERT_TRUE(outcome.has_value()) << outcome.error();
    EXPECT_EQ(*outcome, expected_outcome());
}

TEST(ReadProjectedOutcome, NumbersOfEveryFormAreReadAsDoubles) {
    Json answer = full_answer();
    // 2^64 - 1 has no exact double; it rounds up to 2^64, which is the value checked below.
    answer["risk_score"] = 18446744073709551615ULL;
    answer["expected_duration_days"] = -3;
    // An empty map is a valid peak_stress, not a missing one.
    answer["peak_stress"] = Json::object();
    const auto outcome = read_projected_outcome(answer);
    ASSERT_TRUE(outcome.has_value()) << outcome.error();
    EXPECT_EQ(outcome->risk_score, 18446744073709551616.0);
    EXPECT_EQ(outcome->expected_duration_days, -3.0);
    EXPECT_TRUE(outcome->peak_stress.empty());
}

TEST(ReadProjectedOutcome, RefusesWithTheReadersText) {
    using Edit = void (*)(Json&);
    const struct {
        const char* name;
        Edit edit;
        std::string expected;
    } cases[] = {
        {"risk score as a string", [](Json& a) { a["risk_score"] = "70"; },
         R"(invalid type: string "70", expected f64)"},
        {"narrative and periods missing",
         [](Json& a) {
             // Missing fields are named in declaration order. narrative precedes
             // comparable_periods there, so only narrative is reported, although
             // comparable_periods sorts first by key.
             a.erase("narrative");
             a.erase("comparable_periods");
         },
         "missing field `narrative`"},
        {"key with capitals",
         [](Json& a) {
             // Member names match case-sensitively, so Risk_Score is skipped as unknown and
             // risk_score counts as missing.
             a["Risk_Score"] = a["risk_score"];
             a.erase("risk_score");
         },
         "missing field `risk_score`"},
        {"whole answer empty array", [](Json& a) { a = Json::array(); },
         "invalid length 0, expected struct ProjectedOutcome with 9 elements"},
        {"eight elements",
         [](Json& a) {
             a = Json::array({"", Json::object(), Json::object(), 1, 1, Json::object(), "", ""});
         },
         "invalid length 8, expected struct ProjectedOutcome with 9 elements"},
        {"ten elements",
         [](Json& a) {
             // Too many elements gets its own message: the length is reported against "fewer
             // elements" rather than against the nine expected.
             a = Json::array({"", Json::object(), Json::object(), 1, 1, Json::object(), "", "",
                              Json::array(), 0});
         },
         "invalid length 10, expected fewer elements in array"},
        {"whole answer a string", [](Json& a) { a = "x\"y\n"; },
         R"(invalid type: string "x\"y\n", expected struct ProjectedOutcome)"},
        {"whole answer null", [](Json& a) { a = nullptr; },
         "invalid type: null, expected struct ProjectedOutcome"},
        {"trajectory null", [](Json& a) { a["domain_trajectories"]["credit"] = nullptr; },
         "invalid type: null, expected a sequence"},
        {"trajectories an array", [](Json& a) { a["domain_trajectories"] = Json::array(); },
         "invalid type: sequence, expected a map"},
        {"point a boolean", [](Json& a) { a["domain_trajectories"]["rates"] = {true}; },
         "invalid type: boolean `true`, expected struct TrajectoryPoint"},
        {"point of one element", [](Json& a) { a["domain_trajectories"]["rates"] = {{1}}; },
         "invalid length 1, expected struct TrajectoryPoint with 2 elements"},
        {"peak stress a string", [](Json& a) { a["peak_stress"]["credit"] = "high"; },
         R"(invalid type: string "high", expected f64)"},
        {"name a float", [](Json& a) { a["scenario_name"] = 1.5; },
         "invalid type: floating point `1.5`, expected a string"},
        {"narrative an integer", [](Json& a) { a["narrative"] = -7; },
         "invalid type: integer `-7`, expected a string"},
        {"periods a map", [](Json& a) { a["comparable_periods"] = Json::object(); },
         "invalid type: map, expected a sequence"},
        {"period without summary",
         [](Json& a) { a["comparable_periods"][0].erase("outcome_summary"); },
         "missing field `outcome_summary`"},
        {"first bad member in key order wins",
         [](Json& a) {
             // Type errors follow key order instead. comparable_periods sorts before risk_score,
             // so the integer 5 is reported and the boolean never is.
             a["comparable_periods"] = 5;
             a["risk_score"] = false;
         },
         "invalid type: integer `5`, expected a sequence"},
    };
    for (const auto& c : cases) {
        // Each case starts from a fresh full answer, so one edit never leaks into the next.
        Json answer = full_answer();
        c.edit(answer);
        const auto outcome = read_projected_outcome(answer);
        ASSERT_FALSE(outcome.has_value()) << c.name;
        EXPECT_EQ(outcome.error(), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace talvora
