#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/message.h"
#include "gui/canvas_program.h"
#include "gui/style.h"

namespace talvora {

// A widget's size along one axis.
struct Length {
    enum class Kind { Fill, FillPortion, Shrink, Fixed };
    Kind kind = Kind::Shrink;
    float value = 0.0f;  // portion for FillPortion, pixels for Fixed

    static constexpr Length fill() { return {Kind::Fill, 1.0f}; }
    static constexpr Length portion(std::uint16_t n) {
        return {Kind::FillPortion, static_cast<float>(n)};
    }
    static constexpr Length shrink() { return {Kind::Shrink, 0.0f}; }
    static constexpr Length fixed(float px) { return {Kind::Fixed, px}; }
    bool fills() const { return kind == Kind::Fill || kind == Kind::FillPortion; }
    // Stretch factor of a filling length, 0 otherwise.
    int stretch() const { return fills() ? static_cast<int>(value) : 0; }
    bool operator==(const Length&) const = default;
};

struct Padding {
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    float left = 0.0f;
    static constexpr Padding all(float p) { return {p, p, p, p}; }
    static constexpr Padding xy(float horizontal, float vertical) {
        return {vertical, horizontal, vertical, horizontal};
    }
    bool operator==(const Padding&) const = default;
};

enum class AlignX { Left, Center, Right };
enum class AlignY { Top, Center, Bottom };

// One node of the widget tree that view() builds. Nodes are values; the renderer reconciles a
// new tree with the live widgets by position.
struct Element {
    enum class Kind {
        Column,
        Row,
        Container,
        Text,
        Button,
        TextInput,
        TextEditor,
        Slider,
        Scrollable,
        Space,
        Canvas
    };

    Kind kind = Kind::Space;
    Length width = Length::shrink();
    Length height = Length::shrink();
    Padding padding;
    float spacing = 0.0f;
    AlignX align_x = AlignX::Left;  // Column: children; Container: content; Text: text
    AlignY align_y = AlignY::Top;   // Row: children; Container: content; Text: text
    std::vector<Element> children;  // Column, Row; one child for Container, Button, Scrollable

    // Text; also the placeholder of a TextInput and the value of inputs and editors.
    std::string text;
    std::string placeholder;
    float text_size = 16.0f;
    std::optional<Rgba> text_color;
    bool wrap = true;
    bool monospace = false;  // TextInput, TextEditor: a fixed-pitch font, for code-like text

    ContainerStyleFn container_style = nullptr;
    ButtonStyleFn button_style = nullptr;
    TextInputStyleFn input_style = nullptr;

    std::optional<Message> on_press;               // Button: none means disabled
    std::function<Message(std::string)> on_input;  // TextInput, TextEditor

    // Slider
    float range_min = 0.0f;
    float range_max = 1.0f;
    float step = 0.01f;
    float value = 0.0f;
    std::function<Message(float)> on_slide;

    std::shared_ptr<const CanvasProgram> program;  // Canvas

    // What assistive technology calls the widget, where what it shows says too little (an
    // icon); empty: derived from what it shows.
    std::string accessible_name;

    // Builder setters, for rvalues (chaining on a fresh node) and lvalues.
#define TALVORA_SETTER(name, type, field) \
    Element&& name(type v)&& {            \
        field = std::move(v);             \
        return std::move(*this);          \
    }                                     \
    Element& name(type v)& {              \
        field = std::move(v);             \
        return *this;                     \
    }
    TALVORA_SETTER(with_width, Length, width)
    TALVORA_SETTER(with_height, Length, height)
    TALVORA_SETTER(with_padding, Padding, padding)
    TALVORA_SETTER(with_spacing, float, spacing)
    TALVORA_SETTER(with_align_x, AlignX, align_x)
    TALVORA_SETTER(with_align_y, AlignY, align_y)
    TALVORA_SETTER(with_size, float, text_size)
    TALVORA_SETTER(with_color, Rgba, text_color)
    TALVORA_SETTER(with_container_style, ContainerStyleFn, container_style)
    TALVORA_SETTER(with_button_style, ButtonStyleFn, button_style)
    TALVORA_SETTER(with_input_style, TextInputStyleFn, input_style)
    TALVORA_SETTER(with_placeholder, std::string, placeholder)
    TALVORA_SETTER(with_monospace, bool, monospace)
    TALVORA_SETTER(on_press_maybe, std::optional<Message>, on_press)
    TALVORA_SETTER(with_accessible_name, std::string, accessible_name)
#undef TALVORA_SETTER
};

// The name a screen reader announces for a node: its own accessible name when it has one;
// otherwise a button's shown texts, joined by spaces in reading order, and an input's or
// editor's placeholder. Empty for the other kinds.
std::string accessible_name_of(const Element& node);

Element column(std::vector<Element> children);
Element row(std::vector<Element> children);
Element container(Element content);
Element text(std::string content);
Element button(Element content, std::optional<Message> on_press);
Element text_input(std::string placeholder, std::string value,
                   std::function<Message(std::string)> on_input);
Element text_editor(std::string value, std::function<Message(std::string)> on_input);
Element slider(float range_min, float range_max, float value, float step,
               std::function<Message(float)> on_slide);
Element scrollable(Element content);
Element space(Length width, Length height);
Element canvas(std::shared_ptr<const CanvasProgram> program, Length width, Length height);

}  // namespace talvora
