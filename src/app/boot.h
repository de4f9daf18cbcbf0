#pragma once

#include <filesystem>
#include <string_view>

#include "app/state.h"

namespace talvora {

inline constexpr std::string_view APPLICATION_ID = "com.veldris.marlune";
inline constexpr std::string_view CONFIG_SUBFOLDER = "config";
inline constexpr const char* COMPUTE_URL_VARIABLE = "TALVORA_COMPUTE_URL";
inline constexpr const char* LICENSE_ID_VARIABLE = "TALVORA_LICENSE_ID";
inline constexpr const char* LICENSE_KEY_VARIABLE = "TALVORA_LICENSE_KEY";
// A reserved domain, so credentials never reach a stranger's host by default.
inline constexpr std::string_view DEFAULT_COMPUTE_URL = "https://compute.talvora.example/api/v1";
inline constexpr std::string_view WINDOW_TITLE = "Talvora";
inline constexpr int DEFAULT_WINDOW_WIDTH = 1440;
inline constexpr int DEFAULT_WINDOW_HEIGHT = 900;
inline constexpr int MIN_WINDOW_WIDTH = 1024;
inline constexpr int MIN_WINDOW_HEIGHT = 720;

// The application folder: the roaming application-data folder (or ".") joined with the
// application id.
std::filesystem::path application_folder();

// The compute base URL: the variable's value unchanged when it is set and valid UTF-8 (also
// when empty), otherwise the built-in default.
std::string compute_base_url();

// Works out the folders and the base URL, builds the shared context with the credentials from
// the environment, seals plain data files and returns the initial state with the built-in
// event catalogue. Creates no folder.
App boot();

}  // namespace talvora
