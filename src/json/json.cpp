#include "json/json.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace talvora {
namespace {

// Containers deeper than this are refused, so that hostile input cannot exhaust the stack of
// whoever walks the value later.
constexpr std::size_t kMaxDepth = 127;

bool is_json_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::size_t skip_space(std::string_view text, std::size_t i) {
    while (i < text.size() && is_json_space(text[i])) ++i;
    return i;
}

// Index just past the closing quote of the string that starts at text[i].
std::size_t skip_string(std::string_view text, std::size_t i) {
    for (++i; i < text.size(); ++i) {
        if (text[i] == '\\') {
            ++i;
        } else if (text[i] == '"') {
            return i + 1;
        }
    }
    return text.size();
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t skip_digits(std::string_view text, std::size_t i) {
    while (i < text.size() && is_digit(text[i])) ++i;
    return i;
}

// Index just past the first JSON value of text. Only called on text whose first value the
// parser has already accepted, so the scan needs no validation of its own.
std::size_t end_of_first_value(std::string_view text) {
    std::size_t i = skip_space(text, 0);
    if (i >= text.size()) return i;
    const char first = text[i];
    if (first == '{' || first == '[') {
        std::size_t depth = 0;
        while (i < text.size()) {
            const char c = text[i];
            if (c == '"') {
                i = skip_string(text, i);
                continue;
            }
            if (c == '{' || c == '[') ++depth;
            if (c == '}' || c == ']') {
                if (--depth == 0) return i + 1;
            }
            ++i;
        }
        return i;
    }
    if (first == '"') return skip_string(text, i);
    if (first == 't' || first == 'n') return i + 4;
    if (first == 'f') return i + 5;
    if (text[i] == '-') ++i;
    i = skip_digits(text, i);
    if (i < text.size() && text[i] == '.') i = skip_digits(text, i + 1);
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        i = skip_digits(text, i);
    }
    return i;
}

// Index of the opening bracket that first reaches the given nesting depth.
std::size_t offset_of_depth(std::string_view text, std::size_t wanted) {
    std::size_t depth = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '"') {
            i = skip_string(text, i);
            continue;
        }
        if (c == '{' || c == '[') {
            if (++depth == wanted) return i;
        } else if (c == '}' || c == ']') {
            --depth;
        }
        ++i;
    }
    return text.size();
}

// " at line L column C" for the byte at offset (1-based line and column). An offset at the
// end of the text names the last byte read, so an empty text is at column 0.
std::string position_suffix(std::string_view text, std::size_t offset) {
    std::size_t line = 1;
    std::size_t line_start = 0;
    const std::size_t limit = offset < text.size() ? offset : text.size();
    for (std::size_t i = 0; i < limit; ++i) {
        if (text[i] == '\n') {
            ++line;
            line_start = i + 1;
        }
    }
    const std::size_t column = offset < text.size() ? offset - line_start + 1 : limit - line_start;
    return " at line " + std::to_string(line) + " column " + std::to_string(column);
}

// The library's message without its "[json.exception...]" tag and its own position.
std::string fault_of(const nlohmann::detail::exception& error) {
    std::string_view message = error.what();
    if (const auto tag_end = message.find("] "); tag_end != std::string_view::npos) {
        message.remove_prefix(tag_end + 2);
    }
    if (message.starts_with("parse error")) {
        if (const auto colon = message.find(": "); colon != std::string_view::npos) {
            message.remove_prefix(colon + 2);
        }
    }
    return std::string(message);
}

// The library writes exponents as "e+20" and "e-07"; "e20" and "e-7" read back the same and
// are shorter. Only numbers have an 'e' right after a digit outside strings.
std::string shorten_exponents(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    bool in_string = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        out.push_back(c);
        if (in_string) {
            if (c == '\\' && i + 1 < text.size()) {
                out.push_back(text[++i]);
            } else if (c == '"') {
                in_string = false;
            }
            continue;
        }
        if (c == '"') {
            in_string = true;
        } else if ((c == 'e' || c == 'E') && i > 0 && is_digit(text[i - 1])) {
            std::size_t j = i + 1;
            if (j < text.size() && text[j] == '-') out.push_back(text[j++]);
            if (j < text.size() && text[j] == '+') ++j;
            while (j + 1 < text.size() && text[j] == '0' && is_digit(text[j + 1])) ++j;
            i = j - 1;
        }
    }
    return out;
}

// Builds the value from the parser's events, counting depth and noting where it stopped.
class DomBuilder {
  public:
    explicit DomBuilder(std::string_view text) : text_(text) {}

    bool null() { return put(Json(nullptr)); }
    bool boolean(bool value) { return put(Json(value)); }
    bool number_integer(std::int64_t value) { return put(Json(value)); }
    bool number_unsigned(std::uint64_t value) { return put(Json(value)); }
    bool number_float(double value, const std::string& /*literal*/) { return put(Json(value)); }
    bool string(std::string& value) { return put(Json(std::move(value))); }
    bool binary(Json::binary_t& value) { return put(Json(std::move(value))); }

    bool start_object(std::size_t /*size*/) { return open(Json::object()); }
    bool start_array(std::size_t /*size*/) { return open(Json::array()); }
    bool key(std::string& name) {
        key_ = std::move(name);
        return true;
    }
    bool end_object() { return close(); }
    bool end_array() { return close(); }

    bool parse_error(std::size_t position, const std::string& /*token*/,
                     const nlohmann::detail::exception& error) {
        if (done_) {
            // The first value was complete: whatever the parser choked on comes after it.
            error_ = "trailing characters" +
                     position_suffix(text_, skip_space(text_, end_of_first_value(text_)));
        } else {
            // position counts the bytes read, the offending one included.
            const std::size_t offset = position == 0 ? 0 : position - 1;
            error_ = fault_of(error) + position_suffix(text_, offset);
        }
        return false;
    }

    Json take_root() { return std::move(root_); }
    std::string take_error() {
        if (error_.empty() && too_deep_) {
            error_ = "recursion limit exceeded" +
                     position_suffix(text_, offset_of_depth(text_, kMaxDepth + 1));
        }
        return std::move(error_);
    }

  private:
    bool put(Json value) {
        insert(std::move(value));
        return true;
    }

    Json* insert(Json value) {
        if (stack_.empty()) {
            root_ = std::move(value);
            done_ = true;
            return &root_;
        }
        Json& parent = *stack_.back();
        if (parent.is_array()) {
            parent.push_back(std::move(value));
            return &parent.back();
        }
        Json& slot = parent[key_];  // a repeated key keeps the later value
        slot = std::move(value);
        return &slot;
    }

    bool open(Json empty) {
        if (stack_.size() >= kMaxDepth) {
            too_deep_ = true;
            return false;
        }
        Json* slot = insert(std::move(empty));
        done_ = false;
        stack_.push_back(slot);
        return true;
    }

    bool close() {
        stack_.pop_back();
        done_ = stack_.empty();
        return true;
    }

    std::string_view text_;
    Json root_;
    std::vector<Json*> stack_;
    std::string key_;
    std::string error_;
    bool done_ = false;
    bool too_deep_ = false;
};

}  // namespace

std::expected<Json, std::string> parse_json_text(std::string_view text) {
    // The library would skip a byte-order mark; a JSON text must not start with one.
    if (text.starts_with("\xEF\xBB\xBF")) {
        return std::unexpected("expected value" + position_suffix(text, 0));
    }
    DomBuilder builder(text);
    const bool ok = Json::sax_parse(text.begin(), text.end(), &builder, Json::input_format_t::json,
                                    /*strict=*/true);
    if (!ok) return std::unexpected(builder.take_error());
    // The library takes a NUL byte for the end of its input, so whatever follows one would be
    // dropped unseen.
    if (const std::size_t rest = skip_space(text, end_of_first_value(text)); rest < text.size()) {
        return std::unexpected("trailing characters" + position_suffix(text, rest));
    }
    return builder.take_root();
}

std::string pretty_json(const Json& value) {
    return shorten_exponents(value.dump(2, ' ', false, Json::error_handler_t::replace));
}

std::string compact_json(const Json& value) {
    return shorten_exponents(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

}  // namespace talvora
