// Time of one seal and one open at two document sizes against the argon2 command-line tool at
// the same parameters in the same run, and the peak memory of one key derivation. Prints
// figures; not a pass/fail test.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "crypto/derive_key.h"
#include "crypto/sealed.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRuns = 5;
constexpr const char* kPassword = "bench-machine-id";
constexpr const char* kCli = "/usr/bin/argon2";

extern "C" char** environ;

double milliseconds_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A JSON-looking document of exactly the given size.
std::string document(std::size_t size) {
    std::string text = "{\"padding\": \"";
    text.resize(size - 2, 'x');
    return text + "\"}";
}

struct Figures {
    double best;
    double median;
};

Figures summarise(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    return {samples.front(), samples[samples.size() / 2]};
}

// One run of the argon2 tool with our derivation's parameters (Argon2id v1.3, 3 passes,
// 65,536 KiB, 1 lane, 32 bytes), from spawn to exit, in ms; none when it cannot run.
std::optional<double> time_cli() {
    int input[2];
    if (pipe(input) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_addclose(&actions, input[1]);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const char* argv[] = {
        kCli,   "0123456789abcdef", "-id", "-t", "3", "-k", "65536", "-p", "1", "-l", "32", "-r",
        nullptr};
    const auto start = Clock::now();
    pid_t pid = 0;
    const int spawned =
        posix_spawn(&pid, kCli, &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(input[0]);
    if (spawned == 0) {
        const std::string password = kPassword;
        [[maybe_unused]] const auto written = write(input[1], password.data(), password.size());
    }
    close(input[1]);
    if (spawned != 0) return std::nullopt;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    return milliseconds_since(start);
}

// Seal, open and the tool take turns, so load from elsewhere on the machine falls on all three.
bool time_size(std::size_t size) {
    const std::string text = document(size);
    std::vector<double> seal_ms;
    std::vector<double> open_ms;
    std::vector<double> cli_ms;
    for (int run = 0; run < kRuns; ++run) {
        if (const auto cli = time_cli()) cli_ms.push_back(*cli);
        auto start = Clock::now();
        const auto sealed = talvora::encrypt_data(text, kPassword);
        seal_ms.push_back(milliseconds_since(start));
        if (!sealed) {
            std::fprintf(stderr, "seal failed: %s\n", sealed.error().c_str());
            return false;
        }
        start = Clock::now();
        const auto opened = talvora::decrypt_data(*sealed, kPassword);
        open_ms.push_back(milliseconds_since(start));
        if (!opened || *opened != text) {
            std::fprintf(stderr, "open failed\n");
            return false;
        }
    }
    const Figures seal = summarise(seal_ms);
    const Figures open = summarise(open_ms);
    std::printf(
        "%4zu KiB  seal: median %7.1f ms, best %7.1f ms   open: median %7.1f ms, best %7.1f ms\n",
        size / 1024, seal.median, seal.best, open.median, open.best);
    if (cli_ms.size() != static_cast<std::size_t>(kRuns)) {
        std::printf("          argon2 tool (%s) did not run; no comparison\n", kCli);
        return true;
    }
    const Figures cli = summarise(cli_ms);
    std::printf(
        "          argon2 tool: median %7.1f ms, best %7.1f ms   "
        "seal/tool %.2fx, open/tool %.2fx (medians)\n",
        cli.median, cli.best, seal.median / cli.median, open.median / cli.median);
    return true;
}

// Peak resident memory (KiB) of a child process that runs body and exits.
long child_peak_kib(bool derive) {
    const pid_t pid = fork();
    if (pid == 0) {
        if (derive) {
            const std::array<unsigned char, talvora::SALT_LEN> salt{};
            talvora::KeyBuffer key;
            _exit(talvora::derive_key(kPassword, salt, key) ? 0 : 1);
        }
        _exit(0);
    }
    int status = 0;
    struct rusage usage {};
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return -1;
    }
    return usage.ru_maxrss;
}

}  // namespace

int main() {
    // Memory first, before this process has grown.
    const long baseline = child_peak_kib(false);
    const long with_derivation = child_peak_kib(true);
    if (baseline < 0 || with_derivation < 0) {
        std::fprintf(stderr, "memory measurement failed\n");
        return 1;
    }
    std::printf("key derivation peak memory: %.1f MiB (child peak %ld KiB, baseline %ld KiB)\n",
                static_cast<double>(with_derivation - baseline) / 1024.0, with_derivation,
                baseline);
    std::printf("seal, open and the argon2 tool at the same parameters, %d runs each:\n", kRuns);
    return time_size(4 * 1024) && time_size(256 * 1024) ? 0 : 1;
}
