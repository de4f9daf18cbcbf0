/*
 * Computes WCAG relative luminance and contrast ratio for sRGB colours, and flattens a
 * straight-alpha colour over an opaque one, clamping every input component to 0..1 first.
 */
#include "gui/contrast.h"

#include <algorithm>
#include <cmath>

namespace talvora {

namespace {

double unit(float v) {
    // NaN counts as 0, because std::clamp would pass it through.
    return std::isnan(v) ? 0.0 : std::clamp(static_cast<double>(v), 0.0, 1.0);
}

double linear(float component) {
    const double c = unit(component);
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

double relative_luminance(Rgba color) {
    return 0.2126 * linear(color.red) + 0.7152 * linear(color.green) + 0.0722 * linear(color.blue);
}

double contrast_ratio(Rgba a, Rgba b) {
    const double la = relative_luminance(a);
    const double lb = relative_luminance(b);
    // The 0.05 offsets keep the ratio finite for black: black on white gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Rgba composite_over(Rgba top, Rgba bottom) {
    const float a = static_cast<float>(unit(top.alpha));
    auto mix = [a](float t, float b) {
        return static_cast<float>(unit(t)) * a + static_cast<float>(unit(b)) * (1.0f - a);
    };
    return Rgba{mix(top.red, bottom.red), mix(top.green, bottom.green), mix(top.blue, bottom.blue),
                1.0f};
}

}  // namespace talvora
