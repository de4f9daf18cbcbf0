/*
 * Uploads a CSV file to the service's /analysis/upload endpoint and decodes the answer into an
 * upload id. upload_csv opens the file and takes one of two paths. A regular file with a nonzero
 * size is streamed through a reader that checks each piece, and the end, against that size. Any
 * other file, or one of size 0, is read whole, capped at MAX_INPUT_BYTES, and served from memory.
 * Both paths end in send_upload, which names the part after the path's last component, posts it
 * and decodes the body. Failures come back as texts starting "Read file error:", or as the decode,
 * size-change or too-large texts.
 */
#include "api/upload.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <span>

#include "json/json.h"
#include "platform/read_only_file.h"

namespace talvora {

namespace {

constexpr std::array<std::string_view, 3> UPLOAD_FIELDS{"upload_id", "checksum", "size"};

// The parsed value keeps only the last of repeated keys, so repeats are counted on a second
// pass over the text.
bool has_repeated_field(std::string_view body) {
    // One counter per entry of UPLOAD_FIELDS, in the same order.
    std::array<int, UPLOAD_FIELDS.size()> seen{};
    bool repeated = false;
    const Json::parser_callback_t count_keys = [&](int depth, Json::parse_event_t event,
                                                   Json& parsed) {
        // Only keys at depth 1 are counted, the members of the top-level object. The same names
        // inside nested values do not count as repeats.
        if (event == Json::parse_event_t::key && depth == 1 && parsed.is_string()) {
            for (std::size_t i = 0; i < UPLOAD_FIELDS.size(); ++i) {
                if (parsed.get_ref<const std::string&>() == UPLOAD_FIELDS[i] && ++seen[i] > 1) {
                    repeated = true;
                }
            }
        }
        // Returning true keeps every value, so the parse runs through the whole text and counts
        // every key.
        return true;
    };
    // With exceptions off, malformed text yields a discarded value instead of throwing. Only the
    // counts gathered by the callback are used.
    const Json ignored = Json::parse(body, count_keys, /*allow_exceptions=*/false);
    (void)ignored;
    return repeated;
}

std::expected<UploadResponse, std::string> decode_error() {
    return std::unexpected(std::string(DECODE_ERROR_TEXT));
}

// size must be a non-negative integer: 12 is accepted, while -1 and 3.0 are refused.
std::expected<UploadResponse, std::string> from_values(const Json& upload_id, const Json& checksum,
                                                       const Json& size) {
    if (!upload_id.is_string() || !checksum.is_string()) return decode_error();
    std::uint64_t bytes = 0;
    if (size.is_number_unsigned()) {
        bytes = size.get<std::uint64_t>();
    } else if (size.is_number_integer() && size.get<std::int64_t>() >= 0) {
        bytes = static_cast<std::uint64_t>(size.get<std::int64_t>());
    } else {
        return decode_error();
    }
    return UploadResponse{upload_id.get<std::string>(), checksum.get<std::string>(), bytes};
}

std::unexpected<std::string> read_error(const std::string& cause) {
    return std::unexpected("Read file error: " + cause);
}

std::unexpected<std::string> file_changed() {
    return std::unexpected(std::string(FILE_CHANGED_TEXT));
}

}  // namespace

std::expected<UploadResponse, std::string> read_upload_response(std::string_view body) {
    std::expected<Json, std::string> value = parse_json_text(body);
    if (!value) return decode_error();
    if (value->is_array()) {
        // The array form must hold exactly three values, in the order upload_id, checksum, size.
        if (value->size() != UPLOAD_FIELDS.size()) return decode_error();
        return from_values((*value)[0], (*value)[1], (*value)[2]);
    }
    if (!value->is_object()) return decode_error();
    for (std::string_view field : UPLOAD_FIELDS) {
        if (!value->contains(field)) return decode_error();
    }
    // The second parse runs only after the cheaper shape checks have passed.
    if (has_repeated_field(body)) return decode_error();
    return from_values(value->at("upload_id"), value->at("checksum"), value->at("size"));
}

// Examples: "/data/in/prices.csv" gives "prices.csv", "dir/./" gives "dir", and "/", "" and "a/.."
// give "data.csv".
std::string upload_file_name(std::string_view path) {
    // Empty and "." components do not count, as in the platform's own path split.
    std::string_view last;
    std::size_t at = 0;
    // The loop condition is at <= size, so the text after the last slash is visited even when it
    // is empty. The loop ends once at moves past the end.
    while (at <= path.size()) {
        std::size_t end = path.find('/', at);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view component = path.substr(at, end - at);
        if (!component.empty() && component != ".") last = component;
        at = end + 1;
    }
    if (last.empty() || last == "..") return "data.csv";
    return std::string(last);
}

namespace {

std::expected<std::string, std::string> send_upload(const ApiClient& client,
                                                    const std::string& path, std::uint64_t size,
                                                    const FilePart::Reader& read) {
    const std::string file_name = upload_file_name(path);
    const FilePart part{"file", file_name, "text/csv", size, read};
    std::expected<std::string, std::string> answer =
        client.post_file("/analysis/upload", part, UPLOAD_ERRORS);
    if (!answer) return std::unexpected(answer.error());

    std::expected<UploadResponse, std::string> response = read_upload_response(*answer);
    // A body that does not decode is reported through the client's upload parse template, which is
    // filled with the decode text.
    if (!response) return std::unexpected(fill_template(UPLOAD_ERRORS.parse, {response.error()}));
    return std::move(response->upload_id);
}

// What such a file gives when it is read is what goes out; a folder fails here with its read
// error, before anything is sent.
std::expected<std::string, std::string> upload_read_whole(const ApiClient& client,
                                                          const std::string& path,
                                                          const ReadOnlyFile& file) {
    // Asking for one byte beyond the limit detects an oversized file without reading all of it.
    // Exactly 100 MiB passes, while one byte more is refused.
    std::expected<std::string, std::string> content = file.read_to_end(MAX_INPUT_BYTES + 1);
    if (!content) return read_error(content.error());
    if (content->size() > MAX_INPUT_BYTES) {
        return std::unexpected(input_too_large_text(content->size()));
    }
    const std::string& bytes = *content;
    // The reader serves slices of the in-memory bytes and returns 0 at or past the end. It holds
    // bytes by reference, which stays valid for the whole send below.
    const auto read = [&bytes](std::uint64_t offset,
                               std::span<char> buffer) -> std::expected<std::size_t, std::string> {
        if (offset >= bytes.size()) return 0;
        const std::size_t count = std::min<std::size_t>(buffer.size(), bytes.size() - offset);
        std::memcpy(buffer.data(), bytes.data() + offset, count);
        return count;
    };
    return send_upload(client, path, bytes.size(), read);
}

}  // namespace

// For example, 209715200 bytes prints as "200.0 MB", with one fixed decimal.
std::string input_too_large_text(std::uint64_t size) {
    // to_chars rather than printf: the GUI toolkit adopts the user's locale at start-up, which
    // would print a decimal comma.
    char megabytes[64];
    const auto written =
        std::to_chars(megabytes, megabytes + sizeof megabytes,
                      static_cast<double>(size) / 1048576.0, std::chars_format::fixed, 1);
    return "Input file too large (" + std::string(megabytes, written.ptr) +
           " MB). Maximum is 100 MB.";
}

std::expected<std::string, std::string> upload_csv(const ApiClient& client, const std::string& path,
                                                   std::uint64_t size) {
    std::expected<ReadOnlyFile, std::string> file = ReadOnlyFile::open(path);
    if (!file) return read_error(file.error());
    std::expected<bool, std::string> regular = file->is_regular();
    if (!regular) return read_error(regular.error());
    // A /proc file is regular but tells the size 0 whatever it holds; an empty file reads
    // whole as quickly.
    if (!*regular || size == 0) return upload_read_whole(client, path, *file);

    // One byte read before connecting: an unreadable file fails here, with nothing sent.
    char first = 0;
    if (auto probe = file->read_at(0, std::span<char>(&first, 1)); !probe) {
        return read_error(probe.error());
    }
    // The size is measured again on the open file. A value other than the caller's size means the
    // file changed before anything was sent.
    std::expected<std::uint64_t, std::string> current = file->size();
    if (!current) return read_error(current.error());
    if (*current != size) return file_changed();

    const ReadOnlyFile& source = *file;
    // The reader holds the open file by reference and is used only during send_upload below, while
    // that file is still in scope.
    const auto read = [&source, size](
                          std::uint64_t offset,
                          std::span<char> buffer) -> std::expected<std::size_t, std::string> {
        std::expected<std::size_t, std::string> got = source.read_at(offset, buffer);
        if (!got) return read_error(got.error());
        // A short read means the file is now shorter than the size announced in the request.
        if (*got < buffer.size()) return file_changed();
        // Before the last piece goes out, make sure the file does not go on beyond it.
        if (offset + *got == size) {
            // A one-byte read at offset size returns a byte only if the file has grown past the
            // announced size.
            char beyond = 0;
            std::expected<std::size_t, std::string> more =
                source.read_at(size, std::span<char>(&beyond, 1));
            if (!more) return read_error(more.error());
            if (*more != 0) return file_changed();
        }
        return *got;
    };

    return send_upload(client, path, size, read);
}

}  // namespace talvora
