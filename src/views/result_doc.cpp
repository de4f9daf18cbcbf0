/*
 * Implements the reading rules for the analysis JSON. Each accessor checks the JSON kind before
 * reading, and a missing member resolves to one shared null, so chains of lookups never throw.
 * Collection helpers keep the document's order. Pointers and key views from entries and
 * first_entry point into the passed document, so they are valid only while that document lives
 * unchanged.
 */
#include "views/result_doc.h"

namespace talvora {

namespace {

// A function-local static, so every caller gets a reference to the same null, which lasts for the
// whole program.
const Json& null_value() {
    static const Json null_json;
    return null_json;
}

// A cut after `at` bytes must not split a UTF-8 character: move on past continuation bytes.
std::size_t next_boundary(std::string_view s, std::size_t at) {
    while (at < s.size() && (static_cast<unsigned char>(s[at]) & 0xC0) == 0x80) ++at;
    // For example, on "2024-03-15" at 5 the byte is '0', not a continuation byte, so 5 comes back.
    // A cut that lands inside a character moves forward to the next lead byte, or to the end.
    return at;
}

}  // namespace

const Json& member(const Json& value, std::string_view key) {
    // Arrays and scalars give null rather than throwing.
    if (!value.is_object()) return null_value();
    const auto it = value.find(key);
    return it == value.end() ? null_value() : *it;
}

const Json& member(const Json& value, std::initializer_list<std::string_view> path) {
    const Json* at = &value;
    // Once a key is missing, each later key also yields null; an empty path returns the value
    // itself.
    for (std::string_view key : path) at = &member(*at, key);
    return *at;
}

std::uint64_t count_value(const Json& value) {
    // Only the unsigned-integer kind is read; every other kind gives 0.
    return value.is_number_unsigned() ? value.get<std::uint64_t>() : 0;
}

double number_value(const Json& value) {
    return number_if_any(value).value_or(0.0);
}

std::optional<double> number_if_any(const Json& value) {
    if (!value.is_number()) return std::nullopt;
    // Integer kinds are converted to double here too.
    return value.get<double>();
}

std::string text_or_dash(const Json& value) {
    return text_or(value, "\u2014");
}

std::string text_or(const Json& value, std::string_view fallback) {
    if (value.is_string()) return value.get<std::string>();
    return std::string(fallback);
}

bool flag_value(const Json& value) {
    return value.is_boolean() && value.get<bool>();
}

std::size_t array_length(const Json& value) {
    return value.is_array() ? value.size() : 0;
}

std::string array_length_text(const Json& value) {
    // A non-array gives the empty text rather than "0", so an absent array shows as blank.
    return value.is_array() ? std::to_string(value.size()) : std::string();
}

std::vector<double> numbers_of(const Json& array, std::string_view key) {
    std::vector<double> out;
    if (!array.is_array()) return out;
    out.reserve(array.size());
    for (const Json& element : array) {
        // Elements lacking a numeric key are skipped, so the result can be shorter than the array
        // and its indices need not match the array's.
        if (const auto n = number_if_any(member(element, key))) out.push_back(*n);
    }
    return out;
}

std::vector<std::string> strings_of(const Json& array) {
    std::vector<std::string> out;
    if (!array.is_array()) return out;
    for (const Json& element : array) {
        if (element.is_string()) out.push_back(element.get<std::string>());
    }
    return out;
}

const Json* first_entry(const Json& value) {
    // A non-object or an empty object gives nullptr, which callers must check.
    if (!value.is_object() || value.empty()) return nullptr;
    return &*value.begin();
}

std::vector<std::pair<std::string_view, const Json*>> entries(const Json& value) {
    std::vector<std::pair<std::string_view, const Json*>> out;
    if (!value.is_object()) return out;
    out.reserve(value.size());
    // Each key is a view into the document's own key string, and each value is a pointer to the
    // member.
    for (auto it = value.begin(); it != value.end(); ++it) out.emplace_back(it.key(), &*it);
    return out;
}

std::vector<std::string> date_labels(const Json& array) {
    std::vector<std::string> out;
    if (!array.is_array()) return out;
    out.reserve(array.size());
    for (const Json& element : array) {
        const Json& date = member(element, "date");
        if (!date.is_string()) continue;
        const std::string& s = date.get_ref<const std::string&>();
        // The cut starts at byte 5, past "YYYY-", and moves on to a character boundary.
        const std::size_t cut = next_boundary(s, 5);
        // The guard keeps substr in range. For example, "2024" gives cut 5, which is not below the
        // size of 4, so the label is empty but still counted.
        out.push_back(cut < s.size() ? s.substr(cut) : std::string());
    }
    return out;
}

}  // namespace talvora
