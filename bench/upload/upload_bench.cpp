// Uploads and runs a CSV of the largest accepted size against the stand-in service on
// loopback, once through the client and once as the same two requests from the curl command
// line tool, turn about, and prints wall time, CPU time and peak memory of both with their
// ratios. The service runs as a separate process so that only the client's memory is
// measured; its own memory is printed before and after the uploads. Not a pass/fail test.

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
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "api/context.h"
#include "api/upload.h"
#include "commands/analysis.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int RUNS = 5;
constexpr const char* LICENSE_ID = "demo";
constexpr const char* LICENSE_KEY = "talvora-demo";

double seconds_between(Clock::time_point start, Clock::time_point end) {
    return std::chrono::duration<double>(end - start).count();
}

double cpu_seconds(const rusage& usage) {
    const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// A "Vm..." figure of a process's /proc status, in MiB; 0 when it cannot be read.
double vm_mib(const std::string& process, std::string_view field) {
    std::ifstream status("/proc/" + process + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with(field)) {
            return std::strtod(line.c_str() + field.size(), nullptr) / 1024.0;
        }
    }
    return 0.0;
}

// Starts the peak-memory mark of this process afresh from what it holds now, so the peak
// measures the runs rather than the set-up before them.
void reset_peak_rss() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

double median(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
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

// A finished child process: what it printed and what it cost.
struct ChildRun {
    bool ok = false;
    std::string output;
    double wall_seconds = 0.0;
    double cpu_seconds = 0.0;
    double peak_rss_mib = 0.0;
};

std::string read_all(int fd) {
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(n));
    }
    close(fd);
    return text;
}

// Runs a program found on PATH through run_measured, which reports its cost on descriptor 3,
// and collects its standard output.
ChildRun run_child(const std::vector<std::string>& args) {
    ChildRun run;
    int out_fds[2];
    int report_fds[2];
    if (pipe(out_fds) != 0) return run;
    if (pipe(report_fds) != 0) {
        close(out_fds[0]);
        close(out_fds[1]);
        return run;
    }
    constexpr int REPORT_FD = 3;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out_fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, report_fds[1], REPORT_FD);
    for (const int fd : {out_fds[0], out_fds[1], report_fds[0], report_fds[1]}) {
        if (fd != REPORT_FD) posix_spawn_file_actions_addclose(&actions, fd);
    }
    std::vector<std::string> full = {RUN_MEASURED_PATH, std::to_string(REPORT_FD)};
    full.insert(full.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (const std::string& arg : full) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int spawned =
        posix_spawn(&pid, RUN_MEASURED_PATH, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out_fds[1]);
    close(report_fds[1]);
    run.output = read_all(out_fds[0]);
    const std::string report = read_all(report_fds[0]);
    if (spawned != 0) return run;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return run;
    double peak_kib = 0.0;
    std::istringstream figures(report);
    if (!(figures >> run.wall_seconds >> run.cpu_seconds >> peak_kib)) return run;
    run.peak_rss_mib = peak_kib / 1024.0;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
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

struct Sample {
    double wall = 0.0;
    double cpu = 0.0;
    double peak_rss = 0.0;
};

std::optional<Sample> client_pair(const std::filesystem::path& csv,
                                  const talvora::AppContext& context) {
    rusage before{};
    rusage after{};
    getrusage(RUSAGE_SELF, &before);
    const auto start = Clock::now();
    const auto result = talvora::run_analysis(csv.string(), context);
    const auto end = Clock::now();
    getrusage(RUSAGE_SELF, &after);
    if (!result) {
        std::fprintf(stderr, "upload bench: client: %s\n", result.error().c_str());
        return std::nullopt;
    }
    return Sample{seconds_between(start, end), cpu_seconds(after) - cpu_seconds(before),
                  vm_mib("self", "VmHWM:")};
}

// The client's two requests as the curl tool sends them: the same form part, headers and run
// body. Expect and User-Agent are left out, as the client leaves them out.
std::optional<Sample> curl_pair(const std::filesystem::path& csv, const std::string& url) {
    const std::string authorization =
        std::string("Authorization: License ") + LICENSE_ID + "." + LICENSE_KEY;
    const std::vector<std::string> common = {"curl", "-sS",     "-f", "-H",         authorization,
                                             "-H",   "Expect:", "-H", "User-Agent:"};

    std::vector<std::string> upload = common;
    upload.insert(upload.end(),
                  {"-F", "file=@" + csv.string() + ";type=text/csv", url + "/analysis/upload"});
    const ChildRun uploaded = run_child(upload);
    const auto upload_id = talvora::read_upload_response(uploaded.output);
    if (!uploaded.ok || !upload_id) {
        std::fprintf(stderr, "upload bench: curl upload failed: %s\n", uploaded.output.c_str());
        return std::nullopt;
    }
    std::vector<std::string> run = common;
    run.insert(run.end(), {"-H", "Content-Type: application/json", "--data-binary",
                           R"({"compare_pair":null,"config":null,"scenarios":null,"upload_id":")" +
                               upload_id->upload_id + "\"}",
                           "-o", "/dev/null", url + "/analysis/run"});
    const ChildRun ran = run_child(run);
    if (!ran.ok) {
        std::fprintf(stderr, "upload bench: curl run failed\n");
        return std::nullopt;
    }
    // The launcher's own start is left out: the times are those of the two curl processes.
    return Sample{uploaded.wall_seconds + ran.wall_seconds, uploaded.cpu_seconds + ran.cpu_seconds,
                  std::max(uploaded.peak_rss_mib, ran.peak_rss_mib)};
}

struct Summary {
    double wall;
    double cpu;
    double peak_rss;
};

Summary summarise(const std::vector<Sample>& samples) {
    std::vector<double> wall;
    std::vector<double> cpu;
    double peak = 0.0;
    for (const Sample& s : samples) {
        wall.push_back(s.wall);
        cpu.push_back(s.cpu);
        peak = std::max(peak, s.peak_rss);
    }
    return {median(wall), median(cpu), peak};
}

}  // namespace

int main() {
    // Both clients would take proxies from the environment; loopback is reached directly.
    for (const char* name :
         {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY", "HTTP_PROXY"}) {
        unsetenv(name);
    }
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
    context.set_credentials(talvora::ApiCredentials{LICENSE_ID, LICENSE_KEY});

    const double standin_before = vm_mib(std::to_string(standin.pid), "VmRSS:");
    reset_peak_rss();
    const double idle = vm_mib("self", "VmRSS:");
    std::vector<Sample> client;
    std::vector<Sample> tool;
    bool ok = true;
    // Turn about, so that a slow moment of the machine falls on both alike.
    for (int run = 0; run < RUNS && ok; ++run) {
        const auto ours = client_pair(csv, context);
        const auto theirs = ours ? curl_pair(csv, standin.url) : std::nullopt;
        ok = ours && theirs;
        if (ok) {
            client.push_back(*ours);
            tool.push_back(*theirs);
        }
    }
    const double standin_after = vm_mib(std::to_string(standin.pid), "VmRSS:");

    kill(standin.pid, SIGTERM);
    waitpid(standin.pid, nullptr, 0);
    std::filesystem::remove_all(folder);
    curl_global_cleanup();
    if (!ok) return 1;

    const Summary ours = summarise(client);
    const Summary theirs = summarise(tool);
    const double growth = ours.peak_rss - idle;
    std::printf("upload+run of a %.1f MiB CSV over loopback, %d runs each, medians\n",
                static_cast<double>(size) / 1048576.0, RUNS);
    std::printf("              %9s %9s   %s\n", "wall", "CPU", "peak RSS");
    std::printf("  client      %7.3f s %7.3f s   +%.1f MiB over the idle client (%.1f MiB)\n",
                ours.wall, ours.cpu, growth, idle);
    std::printf("  curl CLI    %7.3f s %7.3f s   %.1f MiB (larger of its two processes)\n",
                theirs.wall, theirs.cpu, theirs.peak_rss);
    std::printf("  client/curl %8.2fx %8.2fx   %.2fx\n", ours.wall / theirs.wall,
                ours.cpu / theirs.cpu, growth / theirs.peak_rss);
    std::printf("  stand-in RSS %.1f MiB before, %.1f MiB after %d uploads\n", standin_before,
                standin_after, 2 * RUNS);
    return 0;
}
