#pragma once

#include "gui/style.h"

namespace talvora {

inline constexpr Color COLOR_TEXT = Color::rgb8(0xE1, 0xE1, 0xE1);
inline constexpr Color COLOR_MUTED = Color::rgb8(0x99, 0x99, 0x99);
inline constexpr Color COLOR_PRIMARY = Color::rgb8(0x14, 0x73, 0xE6);
inline constexpr Color COLOR_SUCCESS = Color::rgb8(0x2D, 0xCC, 0x70);
inline constexpr Color COLOR_DANGER = Color::rgb8(0xFF, 0x45, 0x3A);
inline constexpr Color COLOR_WARNING = Color::rgb8(0xFF, 0x9F, 0x0A);
inline constexpr Color COLOR_TEAL = Color::rgb8(0x00, 0xD2, 0xD2);
inline constexpr Color COLOR_BACKGROUND = Color::rgb8(0x1E, 0x1E, 0x1E);
inline constexpr Color COLOR_SURFACE = Color::rgb8(0x2D, 0x2D, 0x2D);
inline constexpr Color COLOR_SURFACE_RAISED = Color::rgb8(0x32, 0x32, 0x32);
inline constexpr Color COLOR_BORDER = Color::rgb8(0x3E, 0x3E, 0x3E);
inline constexpr Color COLOR_HOVER = Color::rgb8(0x38, 0x38, 0x38);
inline constexpr Color COLOR_PRESSED = Color::rgb8(0x2A, 0x2A, 0x2A);
inline constexpr Color COLOR_WHITE = Color::rgb8(0xFF, 0xFF, 0xFF);

ButtonStyle primary_button(ButtonStatus status);
ButtonStyle ghost_button(ButtonStatus status);
ButtonStyle nav_button_active(ButtonStatus status);
ButtonStyle nav_button_inactive(ButtonStatus status);

TextInputStyle input_style(InputStatus status);

ContainerStyle card_style();
ContainerStyle event_card_style();
ContainerStyle top_bar_style();
ContainerStyle sidebar_style();
ContainerStyle page_area_style();
ContainerStyle status_dot_style();

}  // namespace talvora
