// Uploads and runs a CSV of the largest accepted size against the stand-in service on
// loopback, and prints the wall time and the client's peak memory. The service runs as a
// separate process so that only the client's memory is measured.

#include <curl/curl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "api/context.h"
#include "api/upload.h"
#include "commands/analysis.h"

extern char** environ;

namespace {

constexpr int RUNS = 3;

double peak_rss_mib() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
}

// Price rows, cut so the file holds exactly the size asked for.
bool write_csv(const std::filesystem::path& path, std::uint64_t size) {
    std::ofstream out(path, std::ios::binary);
    const std::string header = "date,asset,open,high,low,close,volume\n";
    out << header;
    std::uint64_t written = header.size();
    std::string chunk;
    for (int i = 0; chunk.size() < (1u << 20); ++i) {
        char row[128];
        const int n =
            std::snprintf(row, sizeof row, "2024-%02d-%02d,A%03d,%d.25,%d.75,%d.10,%d.50,%d\n",
                          1 + i % 12, 1 + i % 28, i % 500, 100 + i % 50, 101 + i % 50, 99 + i % 50,
                          100 + i % 51, 10000 + i * 7 % 90000);
        chunk.append(row, static_cast<std::size_t>(n));
    }
    while (written < size) {
        const std::uint64_t n = std::min<std::uint64_t>(chunk.size(), size - written);
        out.write(chunk.data(), static_cast<std::streamsize>(n));
        written += n;
    }
    return static_cast<bool>(out);
}

struct Standin {
    pid_t pid = -1;
    std::string url;
};

Standin start_standin() {
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
    char* argv[] = {const_cast<char*>(STANDIN_PATH), nullptr};
    Standin standin;
    if (posix_spawn(&standin.pid, STANDIN_PATH, &actions, nullptr, argv, environ) != 0) {
        standin.pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    close(pipe_fds[1]);
    char c = 0;
    while (read(pipe_fds[0], &c, 1) == 1 && c != '\n') standin.url += c;
    close(pipe_fds[0]);
    return standin;
}

}  // namespace

int main() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    std::string folder =
        (std::filesystem::temp_directory_path() / "talvora-upload-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) return 1;
    const std::filesystem::path csv = std::filesystem::path(folder) / "prices.csv";
    const std::uint64_t size = talvora::MAX_INPUT_BYTES;
    if (!write_csv(csv, size)) return 1;

    const Standin standin = start_standin();
    if (standin.pid < 0 || standin.url.empty()) {
        std::fprintf(stderr, "upload bench: the stand-in service did not start\n");
        return 1;
    }
    talvora::AppContext context(std::filesystem::path(folder) / "config", standin.url);
    context.set_credentials(talvora::ApiCredentials{"demo", "talvora-demo"});

    const double baseline = peak_rss_mib();
    std::vector<double> seconds;
    bool ok = true;
    for (int run = 0; run < RUNS && ok; ++run) {
        const auto start = std::chrono::steady_clock::now();
        const auto result = talvora::run_analysis(csv.string(), context);
        const auto end = std::chrono::steady_clock::now();
        if (!result) {
            std::fprintf(stderr, "upload bench: %s\n", result.error().c_str());
            ok = false;
        }
        seconds.push_back(std::chrono::duration<double>(end - start).count());
    }
    const double peak = peak_rss_mib();

    kill(standin.pid, SIGTERM);
    waitpid(standin.pid, nullptr, 0);
    std::filesystem::remove_all(folder);
    curl_global_cleanup();
    if (!ok) return 1;

    std::sort(seconds.begin(), seconds.end());
    const double mib = static_cast<double>(size) / 1048576.0;
    std::printf("upload+run of a %.1f MiB CSV over loopback, %d runs\n", mib, RUNS);
    std::printf("  wall time   min %.3f s, median %.3f s, max %.3f s\n", seconds.front(),
                seconds[seconds.size() / 2], seconds.back());
    std::printf("  throughput  %.0f MiB/s (median)\n", mib / seconds[seconds.size() / 2]);
    std::printf("  client peak RSS %.1f MiB (%.1f MiB before the first run, +%.1f MiB)\n", peak,
                baseline, peak - baseline);
    return 0;
}
