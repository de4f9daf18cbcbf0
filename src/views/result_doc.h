#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "json/json.h"

namespace talvora {

// Reading rules for the analysis answer. The service's document is never checked against a
// schema, so every rule turns whatever stands at a key into something showable, with a
// default for anything of the wrong kind. Pages read the answer only through these.

// The member `key` of an object, else null. A path applies it key by key.
const Json& member(const Json& value, std::string_view key);
const Json& member(const Json& value, std::initializer_list<std::string_view> path);

// A number held as an unsigned integer; anything else is 0.
std::uint64_t count_value(const Json& value);

// Any number as a double; anything else is 0.
double number_value(const Json& value);

// Any number as a double; anything else is none.
std::optional<double> number_if_any(const Json& value);

// The string, else the em dash.
std::string text_or_dash(const Json& value);

// The string, else `fallback`.
std::string text_or(const Json& value, std::string_view fallback);

// True only for the JSON value true.
bool flag_value(const Json& value);

// The number of elements of an array; anything else is 0.
std::size_t array_length(const Json& value);

// The element count of an array as decimal digits; anything else is the empty text.
std::string array_length_text(const Json& value);

// For an array: member `key` of each element, where it is a number, as doubles in order.
std::vector<double> numbers_of(const Json& array, std::string_view key);

// For an array: its string elements in order; other elements are skipped.
std::vector<std::string> strings_of(const Json& array);

// The value of the member with the smallest key of a non-empty object, else none.
const Json* first_entry(const Json& value);

// The members of an object in key byte order; anything else has none.
std::vector<std::pair<std::string_view, const Json*>> entries(const Json& value);

// For an array: x-axis labels from the elements' `date` members, each the date after its
// first five bytes ("2024-03-15" gives "03-15"); elements without a string date are skipped.
std::vector<std::string> date_labels(const Json& array);

}  // namespace talvora
