#pragma once

#include "gui/color.h"

namespace talvora {

// The one palette of the window. Pages take these through their styles, the theme takes its
// base colours from them and the charts their own greys.
inline constexpr Rgba COLOR_TEXT = Rgba::rgb8(0xE1, 0xE1, 0xE1);
inline constexpr Rgba COLOR_MUTED = Rgba::rgb8(0x99, 0x99, 0x99);
inline constexpr Rgba COLOR_PRIMARY = Rgba::rgb8(0x14, 0x73, 0xE6);
inline constexpr Rgba COLOR_SUCCESS = Rgba::rgb8(0x2D, 0xCC, 0x70);
inline constexpr Rgba COLOR_DANGER = Rgba::rgb8(0xFF, 0x45, 0x3A);
inline constexpr Rgba COLOR_WARNING = Rgba::rgb8(0xFF, 0x9F, 0x0A);
inline constexpr Rgba COLOR_TEAL = Rgba::rgb8(0x00, 0xD2, 0xD2);
inline constexpr Rgba COLOR_BACKGROUND = Rgba::rgb8(0x1E, 0x1E, 0x1E);
inline constexpr Rgba COLOR_SURFACE = Rgba::rgb8(0x2D, 0x2D, 0x2D);
inline constexpr Rgba COLOR_SURFACE_RAISED = Rgba::rgb8(0x32, 0x32, 0x32);
inline constexpr Rgba COLOR_BORDER = Rgba::rgb8(0x3E, 0x3E, 0x3E);
inline constexpr Rgba COLOR_HOVER = Rgba::rgb8(0x38, 0x38, 0x38);
inline constexpr Rgba COLOR_PRESSED = Rgba::rgb8(0x2A, 0x2A, 0x2A);
inline constexpr Rgba COLOR_WHITE = Rgba::rgb8(0xFF, 0xFF, 0xFF);

}  // namespace talvora
