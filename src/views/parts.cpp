#include "views/parts.h"

#include "views/styles.h"

namespace talvora {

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
