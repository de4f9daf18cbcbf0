#pragma once

#include <string>

#include "app/state.h"
#include "gui/color.h"

namespace talvora {

// The five base colours from which the toolkit derives the whole palette.
struct ThemeColors {
    Rgba background;
    Rgba text;
    Rgba primary;
    Rgba success;
    Rgba danger;
    bool operator==(const ThemeColors&) const = default;
};

struct Theme {
    std::string name;
    ThemeColors colors;
    bool operator==(const Theme&) const = default;
};

// The one dark theme; the state is ignored.
Theme theme(const App& app);

}  // namespace talvora
