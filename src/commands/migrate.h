#pragma once

#include "api/context.h"

namespace talvora {

// Seals the data files of the config folder that still hold plain JSON. Never fails: a file
// that cannot be sealed keeps its old content.
void migrate_data_files(const AppContext& context);

}  // namespace talvora
