#include "widgets/chart/number_text.h"

#include <charconv>
#include <cmath>

namespace talvora {

std::string fixed_decimals(double value, int decimals) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    if (decimals < 0) decimals = 0;
    // Negative zero is not a negative value.
    if (value == 0.0) value = 0.0;
    // Room for the sign, the 309 integer digits of the largest double, the point and decimals.
    std::string text(312 + static_cast<std::size_t>(decimals), '\0');
    // to_chars rounds the exact binary value, so only true ties reach the even-digit rule.
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value,
                                      std::chars_format::fixed, decimals);
    text.resize(static_cast<std::size_t>(result.ptr - text.data()));
    return text;
}

}  // namespace talvora
