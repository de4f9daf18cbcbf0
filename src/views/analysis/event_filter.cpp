#include "views/analysis/event_filter.h"

#include <algorithm>
#include <string>

#include "views/fold_case.h"

namespace talvora {

namespace {

bool is_ascii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

char ascii_lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether text contains needle, which is already folded. ASCII text folds to its lower case,
// so it is compared in place; this keeps a keystroke cheap on a large catalogue.
bool contains_folded(std::string_view text, std::string_view needle) {
    if (is_ascii(text)) {
        return std::search(text.begin(), text.end(), needle.begin(), needle.end(),
                           [](char a, char b) { return ascii_lower(a) == b; }) != text.end();
    }
    return fold_case(text).find(needle) != std::string::npos;
}

}  // namespace

std::vector<const CatalogEvent*> matching_events(const std::vector<CatalogEvent>& catalog,
                                                 std::string_view search, std::size_t limit) {
    std::vector<const CatalogEvent*> out;
    const std::string needle = fold_case(search);
    for (const CatalogEvent& event : catalog) {
        if (out.size() >= limit) break;
        if (needle.empty() || contains_folded(event.name, needle) ||
            contains_folded(event.category, needle)) {
            out.push_back(&event);
        }
    }
    return out;
}

}  // namespace talvora
