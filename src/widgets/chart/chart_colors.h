#pragma once

#include "widgets/chart/rgba.h"

namespace talvora::chart_colors {

// The colours the charts choose themselves; series, markers and bars bring their own.
inline constexpr Rgba BORDER{62.0f / 255.0f, 62.0f / 255.0f, 62.0f / 255.0f, 1.0f};
inline constexpr Rgba MUTED{0.6f, 0.6f, 0.6f, 1.0f};
inline constexpr Rgba TEXT{225.0f / 255.0f, 225.0f / 255.0f, 225.0f / 255.0f, 1.0f};
inline constexpr Rgba SUCCESS{45.0f / 255.0f, 204.0f / 255.0f, 112.0f / 255.0f, 1.0f};
inline constexpr Rgba WARNING{255.0f / 255.0f, 159.0f / 255.0f, 10.0f / 255.0f, 1.0f};
inline constexpr Rgba DANGER{255.0f / 255.0f, 69.0f / 255.0f, 58.0f / 255.0f, 1.0f};

}  // namespace talvora::chart_colors
