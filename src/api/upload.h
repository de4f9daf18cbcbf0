#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

#include "api/api_client.h"

namespace talvora {

// The largest input file the service takes: 100 MiB.
inline constexpr std::uint64_t MAX_INPUT_BYTES = 100ULL * 1024 * 1024;

// The service's answer to an upload; only upload_id is used afterwards.
struct UploadResponse {
    std::string upload_id;
    std::string checksum;
    std::uint64_t size = 0;
};

// Accepts an object holding the three members once each (others are skipped) or an array of
// the three values in order. Fails with the decode error text.
std::expected<UploadResponse, std::string> read_upload_response(std::string_view body);

// The name the file is uploaded under: the last component of the path, or "data.csv" when the
// path has none (a root, a path ending in "..").
std::string upload_file_name(std::string_view path);

// The upload ends with this when the file on disk is no longer the size that was checked,
// before or while it is sent.
inline constexpr std::string_view FILE_CHANGED_TEXT =
    "Read file error: the file changed size during the upload";

// "Input file too large (104.9 MB). Maximum is 100 MB." for a file of that many bytes.
std::string input_too_large_text(std::uint64_t size);

// Uploads the file as the form part `file` and returns the upload id. A regular file is
// streamed from disk with the size its check measured; if its size differs, before or while it
// is sent, the request is stopped before its body is complete, so the service never receives a
// cut-short or grown file as a whole one. Only the size is watched: bytes rewritten in place
// are sent as they are read. A file that tells no size up front (a named pipe, a /proc file,
// which measure 0) is read whole first, at most MAX_INPUT_BYTES of it, and sent as read.
std::expected<std::string, std::string> upload_csv(const ApiClient& client, const std::string& path,
                                                   std::uint64_t size);

}  // namespace talvora
