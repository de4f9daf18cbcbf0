#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "gui/element.h"

namespace talvora {

// Finds nodes of an element tree by what a person sees (texts, placeholders) or by their role
// (kind, style), so that view tests survive changes of a page's nesting. Every search runs
// depth first in layout order: the first match is the topmost, leftmost one.

using ElementTest = std::function<bool(const Element&)>;

const Element* find_first(const Element& root, const ElementTest& test);
std::vector<const Element*> find_all(const Element& root, const ElementTest& test);

// The first Text node whose own text equals content, or every such node.
const Element* find_text(const Element& root, std::string_view content);
std::vector<const Element*> find_texts(const Element& root, std::string_view content);

// The innermost node of a kind that holds a Text node with exactly this text: the cell around
// a text, the row of cells it sits in.
const Element* find_holding(const Element& root, Element::Kind kind, std::string_view content);

// The innermost Button that holds a Text node with exactly this text.
const Element* find_button(const Element& root, std::string_view content);

// The TextInput showing this placeholder.
const Element* find_input(const Element& root, std::string_view placeholder);

// The first node of a kind (a slider, a canvas, an editor, a scroll area), or all of them.
const Element* find_kind(const Element& root, Element::Kind kind);
std::vector<const Element*> find_all_kind(const Element& root, Element::Kind kind);

// The first Container drawn with this style function.
const Element* find_container(const Element& root, ContainerStyleFn style);

}  // namespace talvora
