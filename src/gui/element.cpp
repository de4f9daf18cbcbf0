/*
 * Builds widget-tree nodes as plain values. Each builder sets a kind and the fields that kind
 * uses, and the container builders pass a child's fill behaviour up to the parent so that nested
 * layouts stretch as their contents ask. accessible_name_of walks a node's subtree for the name a
 * screen reader uses when none is set.
 */
#include "gui/element.h"

namespace talvora {

namespace {

Element node(Element::Kind kind) {
    Element e;
    e.kind = kind;
    return e;
}

// A parent fills along an axis when one of its children does.
Length container_length(const std::vector<Element>& children, Length Element::*axis) {
    // The member pointer lets one loop serve width and height. A row holding one filling child and
    // two shrinking ones fills, and an empty list shrinks.
    for (const Element& child : children) {
        if ((child.*axis).fills()) return Length::fill();
    }
    return Length::shrink();
}

// A node holding children, filling along each axis where one of them does.
Element parent_node(Element::Kind kind, std::vector<Element> children) {
    Element e = node(kind);
    e.width = container_length(children, &Element::width);
    e.height = container_length(children, &Element::height);
    // The lengths are worked out before the children are moved in, since the vector is empty
    // afterwards.
    e.children = std::move(children);
    return e;
}

void append_texts(const Element& node, std::string& out) {
    if (node.kind == Element::Kind::Text && !node.text.empty()) {
        // Only non-empty texts are joined, one space apart, depth first in child order, so the
        // texts "Save" and "all" give "Save all".
        if (!out.empty()) out += ' ';
        out += node.text;
    }
    for (const Element& child : node.children) append_texts(child, out);
}

}  // namespace

std::string accessible_name_of(const Element& node) {
    if (!node.accessible_name.empty()) return node.accessible_name;
    switch (node.kind) {
        case Element::Kind::Button: {
            std::string shown;
            append_texts(node, shown);
            return shown;
        }
        // Inputs and editors fall back to the placeholder, not to the typed value.
        case Element::Kind::TextInput:
        case Element::Kind::TextEditor:
            return node.placeholder;
        default:
            return {};
    }
}

Element column(std::vector<Element> children) {
    return parent_node(Element::Kind::Column, std::move(children));
}

Element row(std::vector<Element> children) {
    return parent_node(Element::Kind::Row, std::move(children));
}

Element container(Element content) {
    std::vector<Element> children;
    children.push_back(std::move(content));
    return parent_node(Element::Kind::Container, std::move(children));
}

Element text(std::string content) {
    Element e = node(Element::Kind::Text);
    e.text = std::move(content);
    return e;
}

Element button(Element content, std::optional<Message> on_press) {
    Element e = node(Element::Kind::Button);
    e.children.push_back(std::move(content));
    e.on_press = std::move(on_press);
    e.padding = Padding::xy(10.0f, 5.0f);  // the toolkit's default button padding
    return e;
}

Element text_input(std::string placeholder, std::string value,
                   std::function<Message(std::string)> on_input) {
    Element e = node(Element::Kind::TextInput);
    e.placeholder = std::move(placeholder);
    // The current value is held in text, the same field a Text node uses for its content.
    e.text = std::move(value);
    e.on_input = std::move(on_input);
    e.width = Length::fill();
    e.padding = Padding::all(5.0f);
    return e;
}

Element text_editor(std::string value, std::function<Message(std::string)> on_input) {
    Element e = node(Element::Kind::TextEditor);
    e.text = std::move(value);
    e.on_input = std::move(on_input);
    e.width = Length::fill();
    e.padding = Padding::all(5.0f);
    return e;
}

Element slider(float range_min, float range_max, float value, float step,
               std::function<Message(float)> on_slide) {
    Element e = node(Element::Kind::Slider);
    e.range_min = range_min;
    e.range_max = range_max;
    e.value = value;
    e.step = step;
    e.on_slide = std::move(on_slide);
    e.width = Length::fill();
    e.height = Length::fixed(22.0f);
    return e;
}

Element scrollable(Element content) {
    Element e = node(Element::Kind::Scrollable);
    // A scrollable takes its content's horizontal fill, but its height always shrinks, whatever
    // the content's height.
    e.width = content.width.fills() ? Length::fill() : Length::shrink();
    e.height = Length::shrink();
    e.children.push_back(std::move(content));
    return e;
}

Element space(Length width, Length height) {
    Element e = node(Element::Kind::Space);
    e.width = width;
    e.height = height;
    return e;
}

// The program is held by a shared pointer to const, so copying the tree shares the drawing instead
// of copying it.
Element canvas(std::shared_ptr<const CanvasProgram> program, Length width, Length height) {
    Element e = node(Element::Kind::Canvas);
    e.program = std::move(program);
    e.width = width;
    e.height = height;
    return e;
}

}  // namespace talvora
