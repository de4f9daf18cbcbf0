/*
 * Depth-first, pre-order searches over an Element tree. find_first stops at the first node its
 * test accepts, and find_all gathers every accepted node in the same order. The text, input, kind
 * and container lookups only wrap these two with a test. find_holding works differently: it keeps
 * to subtrees that contain the text and tries children before the node itself, so the innermost
 * holder of the kind wins.
 */
#include "element_search.h"

namespace talvora {

namespace {

// Tests the node before its children, so find_all lists matches in the order find_first meets
// them, and its first entry is find_first's result.
void collect(const Element& node, const ElementTest& test, std::vector<const Element*>& out) {
    if (test(node)) out.push_back(&node);
    for (const Element& child : node.children) collect(child, test, out);
}

}  // namespace

const Element* find_first(const Element& root, const ElementTest& test) {
    if (test(root)) return &root;
    for (const Element& child : root.children) {
        if (const Element* found = find_first(child, test)) return found;
    }
    return nullptr;
}

std::vector<const Element*> find_all(const Element& root, const ElementTest& test) {
    std::vector<const Element*> found;
    collect(root, test, found);
    return found;
}

const Element* find_text(const Element& root, std::string_view content) {
    return find_first(root, [content](const Element& e) {
        return e.kind == Element::Kind::Text && e.text == content;
    });
}

std::vector<const Element*> find_texts(const Element& root, std::string_view content) {
    return find_all(root, [content](const Element& e) {
        return e.kind == Element::Kind::Text && e.text == content;
    });
}

const Element* find_holding(const Element& root, Element::Kind kind, std::string_view content) {
    // Each level scans its whole subtree with find_text, and a subtree without the text ends the
    // search there. For a Button holding a Row holding the Text, the Text and the Row each return
    // null, so the Button is returned.
    if (find_text(root, content) == nullptr) return nullptr;
    // The deepest match wins, in case nodes of the kind nest.
    for (const Element& child : root.children) {
        if (const Element* inner = find_holding(child, kind, content)) return inner;
    }
    return root.kind == kind ? &root : nullptr;
}

const Element* find_button(const Element& root, std::string_view content) {
    return find_holding(root, Element::Kind::Button, content);
}

const Element* find_input(const Element& root, std::string_view placeholder) {
    return find_first(root, [placeholder](const Element& e) {
        return e.kind == Element::Kind::TextInput && e.placeholder == placeholder;
    });
}

const Element* find_kind(const Element& root, Element::Kind kind) {
    return find_first(root, [kind](const Element& e) { return e.kind == kind; });
}

std::vector<const Element*> find_all_kind(const Element& root, Element::Kind kind) {
    return find_all(root, [kind](const Element& e) { return e.kind == kind; });
}

const Element* find_container(const Element& root, ContainerStyleFn style) {
    return find_first(root, [style](const Element& e) {
        return e.kind == Element::Kind::Container && e.container_style == style;
    });
}

}  // namespace talvora
