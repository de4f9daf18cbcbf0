#pragma once

#include <string>
#include <string_view>

#include "gui/element.h"

namespace talvora {

// A card with a figure in large text over its caption in capitals. Cards placed side by side
// share the row's width equally.
Element stat_card(std::string_view label, std::string value);

}  // namespace talvora
