#pragma once

#include <expected>
#include <string>
#include <string_view>

#include "app/selectors.h"
#include "json/json.h"

namespace talvora {

// The text the configuration editor shows for one section: the pretty form of the top-level
// member the section names, or the empty text when the document has none (or is no object).
std::string section_text(const Json& config, ConfigSection section);

// Puts the editor's text for a section into the document: the member the section shows is
// replaced by the parsed text, or added under the section's fallback name when the document
// has none. An empty text for a section the document lacks holds no edit. On failure (the
// text is not JSON, or the document is no object) the document is left as it was.
std::expected<void, std::string> fold_section_text(Json& config, ConfigSection section,
                                                   std::string_view text);

}  // namespace talvora
