#pragma once

#include <vector>

#include "app/scenario.h"

namespace talvora {

// The events an analyst can pick for a scenario, in the order the event list shows them.
std::vector<CatalogEvent> builtin_event_catalog();

}  // namespace talvora
