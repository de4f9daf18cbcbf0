#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "gui/element.h"
#include "json/json.h"

// Finders over a page's element tree for the page tests: by kind, text or role, never by a
// child's position.
namespace talvora::tree {

inline void collect(const Element& root, Element::Kind kind, std::vector<const Element*>& out) {
    if (root.kind == kind) out.push_back(&root);
    for (const Element& child : root.children) collect(child, kind, out);
}

// Every node of a kind, in tree order.
inline std::vector<const Element*> all_of(const Element& root, Element::Kind kind) {
    std::vector<const Element*> out;
    collect(root, kind, out);
    return out;
}

// The texts of every Text node, in tree order.
inline std::vector<std::string> texts(const Element& root) {
    std::vector<std::string> out;
    for (const Element* t : all_of(root, Element::Kind::Text)) out.push_back(t->text);
    return out;
}

// The first Text node showing exactly this text, or nullptr.
inline const Element* text_node(const Element& root, std::string_view content) {
    for (const Element* t : all_of(root, Element::Kind::Text)) {
        if (t->text == content) return t;
    }
    return nullptr;
}

inline bool shows(const Element& root, std::string_view content) {
    return text_node(root, content) != nullptr;
}

// The first Button whose label is exactly this text, or nullptr.
inline const Element* button_node(const Element& root, std::string_view label) {
    for (const Element* b : all_of(root, Element::Kind::Button)) {
        for (const Element* t : all_of(*b, Element::Kind::Text)) {
            if (t->text == label) return b;
        }
    }
    return nullptr;
}

// The first TextInput with this placeholder, or nullptr.
inline const Element* input_node(const Element& root, std::string_view placeholder) {
    for (const Element* i : all_of(root, Element::Kind::TextInput)) {
        if (i->placeholder == placeholder) return i;
    }
    return nullptr;
}

// The canvases whose program is a T, with their programs.
template <typename T>
struct Drawn {
    const Element* node;
    const T* program;
};

template <typename T>
std::vector<Drawn<T>> programs(const Element& root) {
    std::vector<Drawn<T>> out;
    for (const Element* c : all_of(root, Element::Kind::Canvas)) {
        if (const auto* p = dynamic_cast<const T*>(c->program.get())) out.push_back({c, p});
    }
    return out;
}

// The pieces one after the other.
inline std::string cat(std::initializer_list<std::string_view> pieces) {
    std::string out;
    for (std::string_view piece : pieces) out.append(piece);
    return out;
}

// The finders hand out pointers into the tree, so it must outlive them.
std::vector<const Element*> all_of(const Element&& root, Element::Kind kind) = delete;
const Element* text_node(const Element&& root, std::string_view content) = delete;
const Element* button_node(const Element&& root, std::string_view label) = delete;
const Element* input_node(const Element&& root, std::string_view placeholder) = delete;
template <typename T>
std::vector<Drawn<T>> programs(const Element&& root) = delete;

inline Json parse(std::string_view text) {
    return parse_json_text(text).value_or(Json());
}

}  // namespace talvora::tree
