/*
 * Builds one summary card: the value in large text over the label in capitals, stacked in a padded
 * column inside a card-styled container that takes one equal portion of its row's width.
 */
#include "views/stat_card.h"

#include "views/styles.h"
#include "views/upper_case.h"

namespace talvora {

Element stat_card(std::string_view label, std::string value) {
    Element figure = text(std::move(value)).with_size(22).with_color(COLOR_TEXT);
    Element caption = text(upper_case(label)).with_size(10).with_color(COLOR_MUTED);
    return container(column({std::move(figure), std::move(caption)})
                         .with_spacing(4)
                         .with_padding(Padding::all(16)))
        .with_width(Length::portion(1))
        .with_container_style(card_style);
}

}  // namespace talvora
