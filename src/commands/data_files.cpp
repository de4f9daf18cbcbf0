/*
 * Reads a data file stored either as plain JSON or sealed with the machine password. It returns
 * the text, nothing when the file is absent, or a fault kind with a message. Callers decide, fault
 * by fault, whether the fault ends their work.
 */
#include "commands/data_files.h"

#include <utility>

#include "crypto/sealed.h"
#include "platform/files.h"
#include "platform/machine.h"
#include "platform/utf8.h"

namespace talvora {

std::expected<std::optional<std::string>, DataFileError> read_data_file(
    const std::filesystem::path& path) {
    // A path with no readable metadata counts as absent rather than as an error.
    if (!metadata_available(path)) return std::nullopt;

    std::expected<std::string, std::string> bytes = read_whole_file(path);
    if (!bytes) return std::unexpected(DataFileError{DataFileFault::Unreadable, bytes.error()});
    // An empty file is its own fault and carries no message.
    if (bytes->empty()) return std::unexpected(DataFileError{DataFileFault::Empty, {}});

    // Plain JSON must be valid UTF-8. Anything not recognised as plain is treated as sealed and
    // decrypted.
    if (is_plain_json(*bytes)) {
        if (auto utf8 = decode_utf8(*bytes); !utf8) {
            return std::unexpected(DataFileError{DataFileFault::PlainNotUtf8, utf8.error()});
        }
        return std::move(*bytes);
    }

    std::expected<std::string, std::string> opened = decrypt_data(*bytes, machine_password());
    if (!opened) {
        return std::unexpected(DataFileError{DataFileFault::SealedUnusable, opened.error()});
    }
    // Decrypted bytes that are not UTF-8 count as sealed but unusable, like a failed decryption.
    if (auto utf8 = decode_utf8(*opened); !utf8) {
        return std::unexpected(DataFileError{DataFileFault::SealedUnusable, utf8.error()});
    }
    return std::move(*opened);
}

}  // namespace talvora
