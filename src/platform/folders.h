#pragma once

#include <filesystem>
#include <optional>

namespace talvora {

// The user's roaming application-data folder, or nothing when it cannot be found.
std::optional<std::filesystem::path> roaming_app_data_dir();

}  // namespace talvora
