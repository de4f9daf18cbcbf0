#pragma once

#include "gui/color.h"

namespace talvora {

// The relative luminance of an opaque colour as WCAG defines it for sRGB: 0 for black, 1 for
// white. Components outside 0..1 count as the nearest end, as they are shown.
double relative_luminance(Rgba color);

// The WCAG contrast ratio of two opaque colours: from 1 (the same luminance) to 21 (black on
// white), whichever of the two is lighter.
double contrast_ratio(Rgba a, Rgba b);

// What a colour with straight alpha looks like painted over an opaque one.
Rgba composite_over(Rgba top, Rgba bottom);

}  // namespace talvora
