#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "app/scenario.h"

namespace talvora {

// The catalogue entries whose name or category contains the search text, compared after full
// Unicode case folding, at most `limit` of them in catalogue order. An empty search text
// matches every entry.
std::vector<const CatalogEvent*> matching_events(const std::vector<CatalogEvent>& catalog,
                                                 std::string_view search, std::size_t limit);

}  // namespace talvora
