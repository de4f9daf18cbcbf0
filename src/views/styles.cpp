/*
 * Defines the style functions the views hand to buttons, inputs and containers. Button styles map
 * the widget status to a flat, borderless look made by flat_button, choosing background and text
 * per status. Container styles differ in text colour, background and border. None of them reads
 * any state, so the same status always gives the same style.
 */
#include "views/styles.h"

namespace talvora {

namespace {

// Scales red, green and blue; the result may leave the 0..1 range and is passed on as is.
Rgba scaled(Rgba c, float factor) {
    // For example, a factor of 1.15 on a channel of 0.9 gives 1.035, above 1.
    return Rgba{c.red * factor, c.green * factor, c.blue * factor, c.alpha};
}

ButtonStyle flat_button(Rgba background, Rgba text_color, float radius) {
    // A transparent border of width 0 draws nothing; the radius only rounds the background.
    return ButtonStyle{.background = background,
                       .text = text_color,
                       .border = Border{Rgba::transparent(), 0.0f, radius}};
}

ContainerStyle plain_container(std::optional<Rgba> text_color, Rgba background) {
    // The default Border is used, so these plain regions keep no rounding or outline of their own.
    return ContainerStyle{.text = text_color, .background = background, .border = Border{}};
}

}  // namespace

ButtonStyle primary_button(ButtonStatus status) {
    // Active is the resting look; it leaves the switch and reaches the final return, so every
    // status returns a style.
    switch (status) {
        case ButtonStatus::Hovered:
            // Hovering brightens the primary colour by 15% and pressing darkens it by 15%.
            return flat_button(scaled(COLOR_PRIMARY, 1.15f), COLOR_WHITE, 4);
        case ButtonStatus::Pressed:
            return flat_button(scaled(COLOR_PRIMARY, 0.85f), COLOR_WHITE, 4);
        case ButtonStatus::Disabled:
            // Disabled drops the primary colour for a grey fill, so an unusable button reads as
            // inactive.
            return flat_button(COLOR_BORDER, COLOR_MUTED, 4);
        case ButtonStatus::Active:
            break;
    }
    return flat_button(COLOR_PRIMARY, COLOR_WHITE, 4);
}

ButtonStyle ghost_button(ButtonStatus status) {
    switch (status) {
        case ButtonStatus::Hovered:
            return flat_button(COLOR_HOVER, COLOR_TEXT, 4);
        case ButtonStatus::Pressed:
            return flat_button(COLOR_PRESSED, COLOR_TEXT, 4);
        case ButtonStatus::Disabled:
            // A disabled ghost button keeps no fill and dims its text to the border colour.
            return flat_button(Rgba::transparent(), COLOR_BORDER, 4);
        case ButtonStatus::Active:
            break;
    }
    return flat_button(Rgba::transparent(), COLOR_MUTED, 4);
}

ButtonStyle nav_button_active(ButtonStatus status) {
    switch (status) {
        case ButtonStatus::Hovered:
        case ButtonStatus::Pressed:
            // Radius 0 keeps nav buttons square; hovered and pressed share one look, and Disabled
            // falls to the resting look.
            return flat_button(COLOR_HOVER, COLOR_WHITE, 0);
        case ButtonStatus::Active:
        case ButtonStatus::Disabled:
            break;
    }
    // The current page's button rests on the pressed colour, so it stands out from the transparent
    // inactive ones.
    return flat_button(COLOR_PRESSED, COLOR_WHITE, 0);
}

ButtonStyle nav_button_inactive(ButtonStatus status) {
    switch (status) {
        case ButtonStatus::Hovered:
            return flat_button(COLOR_HOVER, COLOR_TEXT, 0);
        case ButtonStatus::Pressed:
            return flat_button(COLOR_PRESSED, COLOR_TEXT, 0);
        case ButtonStatus::Active:
        case ButtonStatus::Disabled:
            break;
    }
    return flat_button(Rgba::transparent(), COLOR_MUTED, 0);
}

TextInputStyle input_style(InputStatus status) {
    Rgba border = COLOR_BORDER;
    // The border is muted on hover and primary when focused; any other status keeps the border
    // colour.
    if (status == InputStatus::Hovered) border = COLOR_MUTED;
    if (status == InputStatus::Focused) border = COLOR_PRIMARY;
    return TextInputStyle{.background = COLOR_BACKGROUND,
                          .border = Border{border, 1.0f, 4.0f},
                          .icon = COLOR_MUTED,
                          .placeholder = COLOR_MUTED,
                          .value = COLOR_TEXT,
                          .selection = COLOR_PRIMARY};
}

ContainerStyle card_style() {
    return ContainerStyle{.text = COLOR_TEXT,
                          .background = COLOR_SURFACE,
                          .border = Border{COLOR_BORDER, 1.0f, 6.0f}};
}

ContainerStyle event_card_style() {
    // A null text colour lets the contents keep whatever text colour they were given.
    return ContainerStyle{.text = std::nullopt,
                          .background = COLOR_BACKGROUND,
                          .border = Border{COLOR_BORDER, 1.0f, 4.0f}};
}

ContainerStyle top_bar_style() {
    // The three page regions share text colour and differ only in background.
    return plain_container(COLOR_TEXT, COLOR_SURFACE_RAISED);
}
ContainerStyle sidebar_style() {
    return plain_container(COLOR_TEXT, COLOR_SURFACE);
}
ContainerStyle page_area_style() {
    return plain_container(COLOR_TEXT, COLOR_BACKGROUND);
}

ContainerStyle status_dot_style() {
    // A success-coloured fill rounded with radius 4, without an outline.
    return ContainerStyle{.text = std::nullopt,
                          .background = COLOR_SUCCESS,
                          .border = Border{Rgba::transparent(), 0.0f, 4.0f}};
}

}  // namespace talvora
