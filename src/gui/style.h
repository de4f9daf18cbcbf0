#pragma once

#include <optional>

#include "gui/color.h"

namespace talvora {

struct Border {
    Rgba color = Rgba::transparent();
    float width = 0.0f;
    float radius = 0.0f;
    bool operator==(const Border&) const = default;
};

enum class ButtonStatus { Active, Hovered, Pressed, Disabled };
enum class InputStatus { Active, Hovered, Focused, Disabled };

struct ButtonStyle {
    std::optional<Rgba> background;
    Rgba text;
    Border border;
    bool operator==(const ButtonStyle&) const = default;
};

struct ContainerStyle {
    std::optional<Rgba> text;  // absent: texts keep the colour they would have without it
    std::optional<Rgba> background;
    Border border;
    bool operator==(const ContainerStyle&) const = default;
};

struct TextInputStyle {
    Rgba background;
    Border border;
    Rgba icon;
    Rgba placeholder;
    Rgba value;
    Rgba selection;
    bool operator==(const TextInputStyle&) const = default;
};

// Style functions are plain functions, so a node can be compared and the renderer can tell
// whether a widget's look changed.
using ButtonStyleFn = ButtonStyle (*)(ButtonStatus);
using TextInputStyleFn = TextInputStyle (*)(InputStatus);
using ContainerStyleFn = ContainerStyle (*)();

}  // namespace talvora
