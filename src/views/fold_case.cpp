/*
 * Case-folds UTF-8 text: it converts the text to an ICU UnicodeString, folds it with the default
 * folding rule and converts it back to UTF-8.
 */
#include "views/fold_case.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace talvora {

std::string fold_case(std::string_view text) {
    icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
    unicode.foldCase(U_FOLD_CASE_DEFAULT);
    std::string out;
    unicode.toUTF8String(out);
    return out;
}

}  // namespace talvora
