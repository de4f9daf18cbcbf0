#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <span>
#include <string>

namespace talvora {

// A file opened for reading in pieces at chosen offsets, so that a large file is never held
// whole. Failures carry os_error_text of the cause.
class ReadOnlyFile {
  public:
    static std::expected<ReadOnlyFile, std::string> open(const std::filesystem::path& path);

    ReadOnlyFile(ReadOnlyFile&& other) noexcept;
    ReadOnlyFile& operator=(ReadOnlyFile&& other) noexcept;
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
    ~ReadOnlyFile();

    // Fills the buffer from offset on; fewer bytes come back only where the file ends.
    std::expected<std::size_t, std::string> read_at(std::uint64_t offset,
                                                    std::span<char> buffer) const;

    // The size the file has now.
    std::expected<std::uint64_t, std::string> size() const;

    // True for a regular file. Anything else (a named pipe, a /proc file) tells no size up
    // front and may not read at chosen offsets.
    std::expected<bool, std::string> is_regular() const;

    // Reads on from where the last such read stopped until the file ends or `limit` bytes
    // have come, whichever is first.
    std::expected<std::string, std::string> read_to_end(std::size_t limit) const;

  private:
    explicit ReadOnlyFile(int fd) : fd_(fd) {}
    int fd_ = -1;
};

}  // namespace talvora
