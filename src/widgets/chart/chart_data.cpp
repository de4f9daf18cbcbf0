/*
 * Equality for the chart data types, in which numbers compare by their bit patterns rather than
 * with ==.
 */
#include "widgets/chart/chart_data.h"

#include <algorithm>
#include <bit>

namespace talvora {

// A NaN equals a NaN with the same bits, while 0.0 and -0.0 differ, so a change in the sign of
// zero counts as a change.
bool same_number(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// ranges::equal also requires the two lengths to match.
bool same_numbers(const std::vector<double>& a, const std::vector<double>& b) {
    return std::ranges::equal(a, b, same_number);
}

bool LineSeries::operator==(const LineSeries& other) const {
    return name == other.name && same_numbers(values, other.values) && color == other.color &&
           dashed == other.dashed;
}

bool AreaSeries::operator==(const AreaSeries& other) const {
    return name == other.name && same_numbers(values, other.values) && color == other.color;
}

bool BarItem::operator==(const BarItem& other) const {
    return label == other.label && same_number(value, other.value) && color == other.color;
}

}  // namespace talvora
