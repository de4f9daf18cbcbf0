#include "platform/files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <map>
#include <memory>
#include <mutex>
#include <system_error>

#include "platform/files_testing.h"

namespace talvora {
namespace fs = std::filesystem;

namespace {

// Pieces small enough that a failure can strike in the middle of a file.
constexpr std::size_t kWriteChunk = 64 * 1024;

std::mutex g_hook_mutex;
WriteFaultHook g_hook;

int injected_fault(WriteStep step, std::size_t bytes_written) {
    WriteFaultHook hook;
    {
        const std::lock_guard lock(g_hook_mutex);
        hook = g_hook;
    }
    return hook ? hook(step, bytes_written) : 0;
}

// One mutex per target path for the life of the process; there are only a handful of paths.
std::mutex& mutex_for(const fs::path& path) {
    static std::mutex map_mutex;
    static std::map<std::string, std::unique_ptr<std::mutex>> mutexes;
    std::error_code ec;
    fs::path key = fs::absolute(path, ec);
    if (ec) key = path;
    const std::lock_guard lock(map_mutex);
    auto& slot = mutexes[key.lexically_normal().string()];
    if (!slot) slot = std::make_unique<std::mutex>();
    return *slot;
}

class Fd {
  public:
    explicit Fd(int fd) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    // Closes now so that a failing close can be reported.
    int close() {
        const int rc = ::close(fd_);
        fd_ = -1;
        return rc;
    }

  private:
    int fd_;
};

std::unexpected<std::string> os_failure(int error_number) {
    return std::unexpected(os_error_text(error_number));
}

// A symlinked data file keeps its link: the new content goes where the link points.
fs::path resolve_target(const fs::path& path) {
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(path, ec))) {
        fs::path real = fs::canonical(path, ec);
        if (!ec) return real;
    }
    return path;
}

fs::path folder_of(const fs::path& target) {
    return target.has_parent_path() ? target.parent_path() : fs::path(".");
}

// Temporary files of target are named <prefix><pid>-<counter>.
std::string temp_prefix(const fs::path& target) {
    std::string prefix = ".";
    prefix.append(target.filename().string()).append(".tmp-");
    return prefix;
}

// The writer's process id of a temporary name "<pid>-<counter>", or 0 when the name has
// another shape (which may belong to another target or to the user).
pid_t writer_of(std::string_view suffix) {
    const auto all_digits = [](std::string_view text) {
        return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
    };
    const std::size_t dash = suffix.find('-');
    if (dash == std::string_view::npos) return 0;
    const std::string_view pid_text = suffix.substr(0, dash);
    if (!all_digits(pid_text) || !all_digits(suffix.substr(dash + 1))) return 0;
    pid_t pid = 0;
    const auto parsed = std::from_chars(pid_text.data(), pid_text.data() + pid_text.size(), pid);
    if (parsed.ec != std::errc() || parsed.ptr != pid_text.data() + pid_text.size()) return 0;
    return pid;
}

// A writer killed between creating its temporary file and the rename leaves the file behind;
// nothing else would ever remove it. Only files whose writer process is gone are removed: a
// running process (this one included) may still be about to rename its file.
void remove_dead_writers_files(const fs::path& target) {
    const std::string prefix = temp_prefix(target);
    std::error_code ec;
    for (fs::directory_iterator it(folder_of(target), ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(prefix)) continue;
        const pid_t pid = writer_of(std::string_view(name).substr(prefix.size()));
        // kill with signal 0 only asks whether the process exists; EPERM means it does.
        if (pid <= 0 || ::kill(pid, 0) == 0 || errno != ESRCH) continue;
        ::unlink(it->path().c_str());
    }
}

// Creates an unused temporary file next to target.
std::expected<std::pair<fs::path, int>, int> create_temp_beside(const fs::path& target) {
    static std::atomic<unsigned> counter{0};
    const fs::path folder = folder_of(target);
    std::string stem = temp_prefix(target);
    stem.append(std::to_string(::getpid())).append("-");
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path temp = folder / (stem + std::to_string(counter.fetch_add(1)));
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) return std::pair{std::move(temp), fd};
        if (errno != EEXIST) return std::unexpected(errno);
    }
    return std::unexpected(EEXIST);
}

int write_all(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        if (const int fault = injected_fault(WriteStep::Write, done)) return fault;
        const std::size_t piece = std::min(kWriteChunk, bytes.size() - done);
        const ssize_t written = ::write(fd, bytes.data() + done, piece);
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        done += static_cast<std::size_t>(written);
    }
    return 0;
}

int sync_fd(int fd) {
    if (const int fault = injected_fault(WriteStep::Sync, 0)) return fault;
    return ::fsync(fd) == 0 ? 0 : errno;
}

// Makes the rename itself durable; a failure here loses nothing already on disk.
void sync_folder(const fs::path& target) {
    const int fd = ::open(folder_of(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

void set_write_fault_hook(WriteFaultHook hook) {
    const std::lock_guard lock(g_hook_mutex);
    g_hook = std::move(hook);
}

std::string os_error_text(int error_number) {
    return std::generic_category().message(error_number) + " (os error " +
           std::to_string(error_number) + ")";
}

bool metadata_available(const fs::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

std::expected<std::uint64_t, std::string> metadata_size(const fs::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return os_failure(errno);
    return static_cast<std::uint64_t>(info.st_size);
}

std::expected<std::string, std::string> read_whole_file(const fs::path& path) {
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) return os_failure(errno);
    std::string content;
    struct stat info {};
    if (::fstat(fd.get(), &info) == 0 && info.st_size > 0) {
        content.reserve(static_cast<std::size_t>(info.st_size));
    }
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            return os_failure(errno);
        }
        if (got == 0) break;
        content.append(buffer, static_cast<std::size_t>(got));
    }
    return content;
}

std::expected<void, std::string> write_file_atomic(const fs::path& path, std::string_view bytes) {
    const fs::path target = resolve_target(path);
    const std::lock_guard serialise(mutex_for(target));

    // A file we may not write keeps its content, as an ordinary overwrite would leave it;
    // replacing it by rename would bypass its permissions.
    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists) {
        Fd probe(::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
        if (probe.get() < 0) return os_failure(errno);
    }

    remove_dead_writers_files(target);
    auto created = create_temp_beside(target);
    if (!created) return os_failure(created.error());
    const fs::path temp = std::move(created->first);
    Fd fd(created->second);
    const auto fail = [&temp](int error_number) {
        ::unlink(temp.c_str());
        return os_failure(error_number);
    };

    if (exists) ::fchmod(fd.get(), existing.st_mode & 07777);  // keep the old permissions
    if (const int error_number = write_all(fd.get(), bytes)) return fail(error_number);
    if (const int error_number = sync_fd(fd.get())) return fail(error_number);
    if (fd.close() != 0) return fail(errno);
    if (const int fault = injected_fault(WriteStep::Rename, bytes.size())) return fail(fault);
    if (::rename(temp.c_str(), target.c_str()) != 0) return fail(errno);
    sync_folder(target);
    return {};
}

}  // namespace talvora
