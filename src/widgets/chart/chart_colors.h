#pragma once

#include "gui/page_colors.h"

namespace talvora::chart_colors {

// The colours the charts choose themselves; series, markers and bars bring their own.
inline constexpr Rgba BORDER = COLOR_BORDER;
inline constexpr Rgba MUTED = COLOR_MUTED;
inline constexpr Rgba TEXT = COLOR_TEXT;
inline constexpr Rgba SUCCESS = COLOR_SUCCESS;
inline constexpr Rgba WARNING = COLOR_WARNING;
inline constexpr Rgba DANGER = COLOR_DANGER;

// The chart greys are fixed as these very floats; the byte values of the palette must land on
// them exactly.
static_assert(BORDER == Rgba{62.0f / 255.0f, 62.0f / 255.0f, 62.0f / 255.0f, 1.0f});
static_assert(MUTED == Rgba{0.6f, 0.6f, 0.6f, 1.0f});
static_assert(TEXT == Rgba{225.0f / 255.0f, 225.0f / 255.0f, 225.0f / 255.0f, 1.0f});

}  // namespace talvora::chart_colors
