#include "views/parts.h"

#include "views/styles.h"

namespace talvora {

Rgba stress_color(double value) {
    if (value >= STRESS_HIGH) return COLOR_DANGER;
    if (value >= STRESS_MEDIUM) return COLOR_WARNING;
    return COLOR_TEAL;
}

Element note_text(std::string content, float size) {
    return text(std::move(content)).with_size(size).with_color(COLOR_MUTED);
}

Element title_text(std::string content, float size) {
    return text(std::move(content)).with_size(size).with_color(COLOR_TEXT);
}

Element card(Element content, float padding) {
    return container(std::move(content))
        .with_padding(Padding::all(padding))
        .with_container_style(card_style);
}

}  // namespace talvora

namespace talvora {

Element vertical_gap(float height) {
    return space(Length::shrink(), Length::fixed(height));
}

Element horizontal_gap(float width) {
    return space(Length::fixed(width), Length::shrink());
}

}  // namespace talvora
