#include "platform/folders.h"

#include <cstdlib>

namespace talvora {

std::optional<std::filesystem::path> roaming_app_data_dir() {
#if defined(_WIN32)
    // Roaming application data; APPDATA points at the known folder for the user's session.
    if (const char* appdata = std::getenv("APPDATA"); appdata && *appdata) {
        return std::filesystem::path(appdata);
    }
    return std::nullopt;
#elif defined(__APPLE__)
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / "Library" / "Application Support";
    }
    return std::nullopt;
#else
    // XDG: an empty or relative XDG_CONFIG_HOME is to be ignored.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) {
        std::filesystem::path path(xdg);
        if (path.is_absolute()) return path;
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".config";
    }
    return std::nullopt;
#endif
}

}  // namespace talvora
