#pragma once

#include <optional>

namespace talvora {

// A colour as four components from 0 to 1. Components may exceed 1 (a brightened hover
// colour); the renderer clamps only when it hands the colour to the toolkit.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;
    bool operator==(const Color&) const = default;

    static constexpr Color rgb8(int red, int green, int blue) {
        return Color{static_cast<float>(red) / 255.0f, static_cast<float>(green) / 255.0f,
                     static_cast<float>(blue) / 255.0f, 1.0f};
    }
    static constexpr Color transparent() { return Color{0.0f, 0.0f, 0.0f, 0.0f}; }
};

struct Border {
    Color color = Color::transparent();
    float width = 0.0f;
    float radius = 0.0f;
    bool operator==(const Border&) const = default;
};

enum class ButtonStatus { Active, Hovered, Pressed, Disabled };
enum class InputStatus { Active, Hovered, Focused, Disabled };

struct ButtonStyle {
    std::optional<Color> background;
    Color text;
    Border border;
    bool operator==(const ButtonStyle&) const = default;
};

struct ContainerStyle {
    std::optional<Color> text;  // absent: texts keep the colour they would have without it
    std::optional<Color> background;
    Border border;
    bool operator==(const ContainerStyle&) const = default;
};

struct TextInputStyle {
    Color background;
    Border border;
    Color icon;
    Color placeholder;
    Color value;
    Color selection;
    bool operator==(const TextInputStyle&) const = default;
};

// Style functions are plain functions, so a node can be compared and the renderer can tell
// whether a widget's look changed.
using ButtonStyleFn = ButtonStyle (*)(ButtonStatus);
using TextInputStyleFn = TextInputStyle (*)(InputStatus);
using ContainerStyleFn = ContainerStyle (*)();

}  // namespace talvora
