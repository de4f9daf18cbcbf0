#pragma once

#include <string>
#include <vector>

#include "element_search.h"
#include "gui/element.h"
#include "views/table.h"

namespace talvora {

// What the page tests look for beyond the shared searches.

// Every container drawn with a style, in layout order.
inline std::vector<const Element*> styled(const Element& root, ContainerStyleFn style) {
    return find_all(root, [style](const Element& e) {
        return e.kind == Element::Kind::Container && e.container_style == style;
    });
}

// The rows of a data table (the containers in a row style), in order.
inline std::vector<const Element*> table_rows(const Element& root) {
    return find_all(root, [](const Element& e) {
        return e.kind == Element::Kind::Container && (e.container_style == &table_row_even_style ||
                                                      e.container_style == &table_row_odd_style);
    });
}

// The texts of every Text node, in reading order.
inline std::vector<std::string> texts_in(const Element& root) {
    std::vector<std::string> out;
    for (const Element* t : find_all_kind(root, Element::Kind::Text)) out.push_back(t->text);
    return out;
}

// The node that holds `node` among its children, or nullptr for the root.
inline const Element* parent_of(const Element& root, const Element* node) {
    return find_first(root, [node](const Element& e) {
        for (const Element& child : e.children) {
            if (&child == node) return true;
        }
        return false;
    });
}

}  // namespace talvora
