#pragma once

#include <string>

namespace talvora {

// value as a fixed-point text with the given count of decimals: rounded to the nearest, an exact
// tie going to the even last digit; a leading '-' for negative values, no grouping. Not-a-number
// reads "NaN" and infinities "inf" / "-inf".
std::string fixed_decimals(double value, int decimals);

}  // namespace talvora
