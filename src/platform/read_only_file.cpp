/*
 * Wraps a POSIX descriptor opened read-only and close-on-exec, owned by one ReadOnlyFile at a
 * time: moves hand it on and leave -1 behind, and only a non-negative descriptor is ever closed.
 * read_at uses pread at explicit offsets, which leaves the descriptor's position alone, while
 * read_to_end reads on from that shared position. Failures become os_error_text of errno.
 */
#include "platform/read_only_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "platform/files.h"

namespace talvora {

std::expected<ReadOnlyFile, std::string> ReadOnlyFile::open(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::unexpected(os_error_text(errno));
    return ReadOnlyFile(fd);
}

ReadOnlyFile::ReadOnlyFile(ReadOnlyFile&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

ReadOnlyFile& ReadOnlyFile::operator=(ReadOnlyFile&& other) noexcept {
    // Self-move is skipped; without the check the descriptor would be closed and then kept as if
    // still open.
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

ReadOnlyFile::~ReadOnlyFile() {
    if (fd_ >= 0) ::close(fd_);
}

std::expected<std::size_t, std::string> ReadOnlyFile::read_at(std::uint64_t offset,
                                                              std::span<char> buffer) const {
    std::size_t done = 0;
    while (done < buffer.size()) {
        // pread may return fewer bytes than asked, so the loop goes on from offset + done, and
        // EINTR retries the same call. Example: a 10-byte file, offset 6, an 8-byte buffer gives 4
        // bytes, then 0, so 4 comes back.
        const ssize_t got = ::pread(fd_, buffer.data() + done, buffer.size() - done,
                                    static_cast<off_t>(offset + done));
        if (got < 0) {
            if (errno == EINTR) continue;
            return std::unexpected(os_error_text(errno));
        }
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    return done;
}

std::expected<std::uint64_t, std::string> ReadOnlyFile::size() const {
    struct stat info {};
    if (::fstat(fd_, &info) != 0) return std::unexpected(os_error_text(errno));
    return static_cast<std::uint64_t>(info.st_size);
}

std::expected<bool, std::string> ReadOnlyFile::is_regular() const {
    struct stat info {};
    if (::fstat(fd_, &info) != 0) return std::unexpected(os_error_text(errno));
    return S_ISREG(info.st_mode);
}

std::expected<std::string, std::string> ReadOnlyFile::read_to_end(std::size_t limit) const {
    std::string content;
    char buffer[64 * 1024];
    while (content.size() < limit) {
        // Each read asks for at most 64 KiB and never more than what the limit leaves, so content
        // never grows past limit. Example: limit 100000 asks for 65536, then at most 34464.
        const ssize_t got = ::read(fd_, buffer, std::min(sizeof buffer, limit - content.size()));
        if (got < 0) {
            if (errno == EINTR) continue;
            return std::unexpected(os_error_text(errno));
        }
        if (got == 0) break;
        content.append(buffer, static_cast<std::size_t>(got));
    }
    return content;
}

}  // namespace talvora
