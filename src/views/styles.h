/*
 * Declares the view style functions: button and input styles take the widget's status, while
 * container styles take none.
 */
#pragma once

#include "gui/page_colors.h"
#include "gui/style.h"

namespace talvora {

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
