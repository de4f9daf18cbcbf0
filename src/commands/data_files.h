#pragma once

#include <array>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace talvora {

// The data files of the configuration folder, in the order start-up seals them.
inline constexpr std::string_view EXPECTATIONS_FILE_NAME = "expectations.json";
inline constexpr std::string_view SCENARIOS_FILE_NAME = "scenarios.json";
inline constexpr std::array<std::string_view, 2> DATA_FILE_NAMES = {EXPECTATIONS_FILE_NAME,
                                                                    SCENARIOS_FILE_NAME};

// Why a data file that exists gave no text. Each reader decides what a fault means to it.
enum class DataFileFault {
    Unreadable,      // the file could not be read
    Empty,           // 0 bytes
    PlainNotUtf8,    // plain JSON text that is not UTF-8
    SealedUnusable,  // a sealed container that does not open, or opens to text that is not UTF-8
};

struct DataFileError {
    DataFileFault fault;
    // The cause's own text (file system, UTF-8 decoder or opener); none for an empty file.
    std::string text;
};

// Reads a data file as UTF-8 text, plain or sealed with the machine password. Absent when the
// file's metadata cannot be looked up. The text is not parsed.
std::expected<std::optional<std::string>, DataFileError> read_data_file(
    const std::filesystem::path& path);

}  // namespace talvora
