#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

namespace talvora {

// The operating system's account of an errno value, e.g.
// "No such file or directory (os error 2)".
std::string os_error_text(int error_number);

// True when the path's metadata can be looked up (following links), whatever kind of
// entry it names.
bool metadata_available(const std::filesystem::path& path);

// The size recorded in the path's metadata (following links); on failure the text is
// os_error_text of the cause.
std::expected<std::uint64_t, std::string> metadata_size(const std::filesystem::path& path);

// Reads a whole file as bytes; on failure the text is os_error_text of the cause.
std::expected<std::string, std::string> read_whole_file(const std::filesystem::path& path);

// Replaces the file's content as one step: the bytes go to a temporary file in the same
// folder, are flushed to disk and then renamed over the target, so a failure leaves the old
// content whole. Writes to one path are serialised within the process. Temporary files of the
// same target left behind by writers that died before their rename are removed first.
std::expected<void, std::string> write_file_atomic(const std::filesystem::path& path,
                                                   std::string_view bytes);

}  // namespace talvora
