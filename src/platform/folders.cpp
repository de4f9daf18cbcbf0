#include "platform/folders.h"

#include <cstdlib>

#if defined(_WIN32)
#ifndef NOMINMAX
#define NOMINMAX
#endif
// windows.h first: the shell headers need its types.
#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>
#endif

namespace talvora {

std::optional<std::filesystem::path> roaming_app_data_dir() {
#if defined(_WIN32)
    // Asked of the shell, not read from APPDATA, which any parent process may have changed.
    PWSTR raw = nullptr;
    const HRESULT result = SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &raw);
    std::optional<std::filesystem::path> folder;
    if (SUCCEEDED(result) && raw != nullptr) folder = std::filesystem::path(raw);
    // The shell may hand out a buffer even when the lookup fails; it is freed either way.
    CoTaskMemFree(raw);
    return folder;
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
