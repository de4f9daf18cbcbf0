/*
 * Converts colours both ways between Rgba and the toolkit's QColor, forcing each outgoing
 * component into 0..1.
 */
#include "gui/qt/qcolor.h"

#include <algorithm>
#include <cmath>

namespace talvora {

namespace {

// NaN is tested first because clamp would let it through unchanged.
float unit(float v) {
    return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}

}  // namespace

QColor to_qcolor(Rgba color) {
    return QColor::fromRgbF(unit(color.red), unit(color.green), unit(color.blue),
                            unit(color.alpha));
}

Rgba from_qcolor(const QColor& color) {
    return Rgba{color.redF(), color.greenF(), color.blueF(), color.alphaF()};
}

}  // namespace talvora
