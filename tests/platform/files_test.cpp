/*
 * Tests the file helpers. os_error_text formats an errno as the system message followed by the
 * number. metadata_size and read_whole_file return either a value or that text. write_file_atomic
 * replaces a file's content as a whole, through a temporary file that is renamed into place. The
 * atomic-write tests cover kept permissions and links, old content left whole when any step fails,
 * removal of leftover temporary files from dead writers, and whole contents under concurrent
 * writers and a reader. Faults are injected through a hook consulted at each step, and
 * TempDir::entries checks that no temporary file remains.
 */
#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "../support/temp_dir.h"
#include "platform/files_testing.h"

namespace talvora {
namespace {

namespace fs = std::filesystem;

// Removes the fault hook however the test ends.
struct HookGuard {
    // The destructor resets the hook to an empty one, so a failed ASSERT inside a case cannot
    // leave the fault active for later tests.
    explicit HookGuard(WriteFaultHook hook) { set_write_fault_hook(std::move(hook)); }
    ~HookGuard() { set_write_fault_hook({}); }
};

TEST(OsErrorText, OsMessageFollowedByTheNumber) {
    EXPECT_EQ(os_error_text(ENOENT), "No such file or directory (os error 2)");
    EXPECT_EQ(os_error_text(EACCES), "Permission denied (os error 13)");
}

TEST(MetadataSize, SizeOfFileOrLinkTargetAndOsErrors) {
    TempDir dir;
    put_file(dir.path() / "data", std::string(1234, 'd'));
    fs::create_symlink("data", dir.path() / "link");
    EXPECT_EQ(metadata_size(dir.path() / "data"), 1234u);
    // The link is followed, so the size reported is that of data rather than of the link.
    EXPECT_EQ(metadata_size(dir.path() / "link"), 1234u);
    EXPECT_EQ(metadata_size(dir.path() / "missing"),
              std::unexpected("No such file or directory (os error 2)"));
    // A path below a regular file fails with ENOTDIR rather than ENOENT.
    EXPECT_EQ(metadata_size(dir.path() / "data" / "below"),
              std::unexpected("Not a directory (os error 20)"));
}

TEST(ReadWholeFile, ReadsBytesAsTheyAreAndReportsOsErrors) {
    TempDir dir;
    std::string bytes(200 * 1024, '\0');
    // Multiplying by 7 and wrapping past 255 gives every byte value, NULs included, and none of
    // them may end the read early.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
    put_file(dir.path() / "data", bytes);
    EXPECT_EQ(read_whole_file(dir.path() / "data"), bytes);

    put_file(dir.path() / "empty", "");
    EXPECT_EQ(read_whole_file(dir.path() / "empty"), "");

    const auto missing = read_whole_file(dir.path() / "missing");
    ASSERT_FALSE(missing.has_value());
    EXPECT_EQ(missing.error(), "No such file or directory (os error 2)");

    const auto folder = read_whole_file(dir.path());
    ASSERT_FALSE(folder.has_value());
    EXPECT_EQ(folder.error(), "Is a directory (os error 21)");
}

TEST(WriteFileAtomic, CreatesOrReplacesWholeAndLeavesNothingBehind) {
    TempDir dir;
    const fs::path target = dir.path() / "doc.json";
    ASSERT_TRUE(write_file_atomic(target, std::string(100 * 1024, 'a')).has_value());
    EXPECT_EQ(content_of(target), std::string(100 * 1024, 'a'));

    ::chmod(target.c_str(), 0640);
    ASSERT_TRUE(write_file_atomic(target, "short").has_value());
    EXPECT_EQ(content_of(target), "short");  // no tail of the longer old content
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);

    ASSERT_TRUE(write_file_atomic(target, "").has_value());
    EXPECT_EQ(content_of(target), "");
    // Only the target remains, so no temporary file outlives a successful write.
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"doc.json"});
}

TEST(WriteFileAtomic, MissingFolderIsReportedAndNotCreated) {
    TempDir dir;
    const auto written = write_file_atomic(dir.path() / "gone" / "doc.json", "{}");
    ASSERT_FALSE(written.has_value());
    EXPECT_EQ(written.error(), "No such file or directory (os error 2)");
    EXPECT_FALSE(fs::exists(dir.path() / "gone"));
}

TEST(WriteFileAtomic, WritingThroughALinkKeepsTheLink) {
    TempDir dir;
    put_file(dir.path() / "real.json", "old");
    fs::create_symlink("real.json", dir.path() / "link.json");
    ASSERT_TRUE(write_file_atomic(dir.path() / "link.json", "new").has_value());
    // The link itself stays, and the new content lands in the file it points to, so the rename
    // goes over the link's target.
    EXPECT_TRUE(fs::is_symlink(dir.path() / "link.json"));
    EXPECT_EQ(content_of(dir.path() / "real.json"), "new");
}

TEST(WriteFileAtomic, ReadOnlyFileKeepsItsContent) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    TempDir dir;
    const fs::path target = dir.path() / "doc.json";
    put_file(target, "{\"plain\": true}");
    ::chmod(target.c_str(), 0444);
    const auto written = write_file_atomic(target, "sealed");
    ASSERT_FALSE(written.has_value());
    EXPECT_EQ(written.error(), "Permission denied (os error 13)");
    EXPECT_EQ(content_of(target), "{\"plain\": true}");
}

TEST(WriteFileAtomic, FailureAtAnyStepLeavesTheOldFileWhole) {
    const struct {
        WriteStep step;
        std::size_t fail_after;  // bytes already in the temporary file when the step fails
        int error_number;
    } cases[] = {
        {WriteStep::Write, 0, ENOSPC},
        {WriteStep::Write, 128 * 1024, ENOSPC},
        {WriteStep::Sync, 0, EIO},
        {WriteStep::Rename, 0, EXDEV},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const fs::path target = dir.path() / "doc.json";
        put_file(target, "old content");
        // The hook receives the current step and the bytes already in the temporary file, and a
        // nonzero return becomes that step's errno. Of the 300 KiB written, a fail_after of 128
        // KiB lets part of the data land before the failure.
        const HookGuard guard([&c](WriteStep step, std::size_t written) {
            return step == c.step && written >= c.fail_after ? c.error_number : 0;
        });
        const auto result = write_file_atomic(target, std::string(300 * 1024, 'n'));
        ASSERT_FALSE(result.has_value());
        EXPECT_EQ(result.error(), os_error_text(c.error_number));
        EXPECT_EQ(content_of(target), "old content");
        EXPECT_EQ(dir.entries(), std::vector<std::string>{"doc.json"});
    }
}

// The id of a process that has exited and been reaped.
pid_t dead_pid() {
    // The child leaves through _exit so it runs none of the exit handlers of the copied test
    // process. EXPECT is used because ASSERT cannot return from a function that yields a value.
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    EXPECT_GT(child, 0);
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    return child;
}

TEST(WriteFileAtomic, RemovesOnlyTheLeftoversOfItsTargetWhoseWriterIsGone) {
    TempDir dir;
    const fs::path target = dir.path() / "doc.json";
    put_file(target, "old");
    const std::string dead = std::to_string(dead_pid());
    const std::string self = std::to_string(::getpid());
    const std::string parent = std::to_string(::getppid());
    const struct {
        std::string name;
        bool removed;
    } cases[] = {
        {".doc.json.tmp-" + dead + "-0", true},
        {".doc.json.tmp-" + dead + "-17", true},
        {".doc.json.tmp-" + self + "-999", false},  // this process may still rename it
        {".doc.json.tmp-" + parent + "-0", false},  // another running process
        {".other.json.tmp-" + dead + "-0", false},  // another target
        {".doc.json.tmp-" + dead + ".tmp-" + dead + "-0", false},  // target ".doc.json.tmp-<n>"
        {".doc.json.tmp-" + dead + "-0.bak", false},
        {".doc.json.tmp-" + dead, false},
        {"doc.json.tmp-" + dead + "-0", false},
        {".doc.json.tmp-0-0", false},
    };
    // Every name exists before the write, so any removal is done by the write itself.
    for (const auto& c : cases) put_file(dir.path() / c.name, std::string(1024, 'x'));

    ASSERT_TRUE(write_file_atomic(target, "new").has_value());
    EXPECT_EQ(content_of(target), "new");
    for (const auto& c : cases) {
        EXPECT_EQ(fs::exists(dir.path() / c.name), !c.removed) << c.name;
    }
}

TEST(WriteFileAtomic, LeftoversAreLookedForBesideTheLinkedFile) {
    TempDir dir;
    fs::create_directory(dir.path() / "real");
    put_file(dir.path() / "real" / "data.json", "old");
    fs::create_symlink(fs::path("real") / "data.json", dir.path() / "link.json");
    // The leftover carries the real file's name and sits beside it, not beside the link.
    const std::string leftover = ".data.json.tmp-" + std::to_string(dead_pid()) + "-3";
    put_file(dir.path() / "real" / leftover, "partial");

    ASSERT_TRUE(write_file_atomic(dir.path() / "link.json", "new").has_value());
    EXPECT_EQ(content_of(dir.path() / "real" / "data.json"), "new");
    EXPECT_FALSE(fs::exists(dir.path() / "real" / leftover));
}

TEST(WriteFileAtomic, ConcurrentWritersAndReadersOnlyEverSeeWholeContents) {
    TempDir dir;
    const fs::path target = dir.path() / "doc.json";
    constexpr int kWriters = 6;
    constexpr int kRounds = 15;
    // Each writer's content is long enough to need several write calls.
    const auto content = [](int writer) {
        return std::string(200 * 1024 + static_cast<std::size_t>(writer),
                           static_cast<char>('a' + writer));
    };
    ASSERT_TRUE(write_file_atomic(target, content(0)).has_value());

    std::atomic<bool> stop{false};
    std::atomic<int> torn{0};
    std::thread reader([&] {
        while (!stop) {
            const auto seen = read_whole_file(target);
            // The first byte names the writer, and each writer's content has its own length. A
            // read that mixes two contents or stops partway therefore fails the comparison, and an
            // empty or failed read counts as torn as well.
            if (!seen || seen->empty() || *seen != content(static_cast<int>((*seen)[0] - 'a'))) {
                ++torn;
            }
        }
    });
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w) {
        writers.emplace_back([&, w] {
            for (int round = 0; round < kRounds; ++round) {
                // A failed write is counted with the torn reads, since every write is expected to
                // succeed.
                if (!write_file_atomic(target, content(w))) ++torn;
            }
        });
    }
    for (auto& writer : writers) writer.join();
    stop = true;
    reader.join();

    EXPECT_EQ(torn.load(), 0);
    const std::string last = content_of(target);
    ASSERT_FALSE(last.empty());
    // The file ends as exactly one writer's whole content, with no temporary file left by any
    // writer.
    EXPECT_EQ(last, content(last[0] - 'a'));
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"doc.json"});
}

}  // namespace
}  // namespace talvora
