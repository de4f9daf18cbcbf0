#include "widgets/chart/number_text.h"

#include <gtest/gtest.h>

#include <limits>

namespace talvora {
namespace {

TEST(FixedDecimals, RoundsToNearestWithExactTiesToEven) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    const Case cases[] = {
        {42.5, 0, "42"},  // exact tie, even below
        {43.5, 0, "44"},  // exact tie, even above
        {33.5, 0, "34"},    {-2.5, 0, "-2"},
        {66.2, 0, "66"},    {0.125, 2, "0.12"},  // 0.125 is exact in binary: a true tie
        {0.375, 2, "0.38"}, {2.675, 2, "2.67"},  // stored just below the tie, so it rounds down
        {1.005, 2, "1.00"}, {9.0, 2, "9.00"},
        {-5.4, 2, "-5.40"}, {1234567.891, 2, "1234567.89"},  // no grouping
        {150.0, 0, "150"},  {-10.0, 0, "-10"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fixed_decimals(c.value, c.decimals), c.text) << c.value;
    }
}

TEST(FixedDecimals, SignAndSpecialValues) {
    EXPECT_EQ(fixed_decimals(-0.001, 2), "-0.00");  // a negative value keeps its sign
    EXPECT_EQ(fixed_decimals(-0.0, 2), "0.00");     // negative zero is not negative
    EXPECT_EQ(fixed_decimals(std::numeric_limits<double>::quiet_NaN(), 2), "NaN");
    EXPECT_EQ(fixed_decimals(std::numeric_limits<double>::infinity(), 0), "inf");
    EXPECT_EQ(fixed_decimals(-std::numeric_limits<double>::infinity(), 2), "-inf");
    const std::string huge = fixed_decimals(-std::numeric_limits<double>::max(), 2);
    EXPECT_EQ(huge.size(), 1u + 309u + 3u);
    EXPECT_EQ(huge.substr(huge.size() - 3), ".00");
}

}  // namespace
}  // namespace talvora
