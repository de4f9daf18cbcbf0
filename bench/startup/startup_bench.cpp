// Time from starting a program to its window being mapped on the X display: the client with no
// data files, with two sealed ones and at a first start with two plain ones (which it seals
// before its window opens), and a minimal Qt Widgets program that shows one window of the same
// size. The programs take turns, so load from elsewhere on the machine falls on all of them.
// Prints medians and ratios; not a pass/fail test.
//
// Needs an X display on which nothing else maps windows, for example:
//   xvfb-run -a -s "-screen 0 1600x1000x24" startup_bench [RUNS [CLIENT]]
// where CLIENT is another build of the client to time in place of this one. Without a session
// bus (plain xvfb-run) Qt's accessibility bridge first tries to start one, which costs every Qt
// program a few milliseconds; dbus-run-session around the call gives a desktop's session bus.
#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "crypto/sealed.h"
#include "platform/machine.h"

extern "C" char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int DEFAULT_RUNS = 11;
constexpr auto MAP_TIMEOUT = std::chrono::seconds(20);

enum class DataFiles { Absent, Sealed, Plain };

struct Case {
    const char* name;
    const char* program;
    DataFiles files;
    std::vector<double> ms;
};

const std::pair<const char*, const char*> DATA_FILES[] = {
    {"expectations.json", R"({"envelopes": {"btc": [0.1, 0.2]}, "domains": ["price"]})"},
    {"scenarios.json", R"([{"id": "halving", "days": 30}])"},
};

bool write_file(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    return static_cast<bool>(out.flush());
}

// The client's configuration folder below the given XDG_CONFIG_HOME, holding what the case
// asks for.
bool prepare(const fs::path& config_home, DataFiles files) {
    const fs::path folder = config_home / "com.veldris.marlune" / "config";
    std::error_code error;
    fs::remove_all(config_home, error);
    fs::create_directories(folder, error);
    if (error) return false;
    for (const auto& [name, text] : DATA_FILES) {
        if (files == DataFiles::Plain && !write_file(folder / name, text)) return false;
        if (files == DataFiles::Sealed) {
            const auto sealed = talvora::encrypt_data(text, talvora::machine_password());
            if (!sealed || !write_file(folder / name, *sealed)) return false;
        }
    }
    return true;
}

// The environment of this process with the client's folders moved to config_home and Qt sent
// to the X display.
std::vector<std::string> child_environment(const fs::path& config_home) {
    std::vector<std::string> out;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string_view text(*entry);
        if (text.starts_with("XDG_CONFIG_HOME=") || text.starts_with("QT_QPA_PLATFORM=") ||
            text.starts_with("WAYLAND_DISPLAY=")) {
            continue;
        }
        out.emplace_back(text);
    }
    out.push_back("XDG_CONFIG_HOME=" + config_home.string());
    out.push_back("QT_QPA_PLATFORM=xcb");
    return out;
}

// Milliseconds from start until a top-level window is mapped; none on time-out.
std::optional<double> wait_for_map(Display* display, Clock::time_point start) {
    const int fd = ConnectionNumber(display);
    while (Clock::now() - start < MAP_TIMEOUT) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect) {
                return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            }
        }
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(fd, &readable);
        timeval pause{0, 100000};
        select(fd + 1, &readable, nullptr, nullptr, &pause);
    }
    return std::nullopt;
}

std::optional<double> time_one(Display* display, const Case& c, const fs::path& config_home) {
    if (!prepare(config_home, c.files)) {
        std::fprintf(stderr, "could not prepare %s\n", config_home.c_str());
        return std::nullopt;
    }
    std::vector<std::string> environment = child_environment(config_home);
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(c.program), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    XSync(display, True);  // drop what earlier runs left behind
    const auto start = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, c.program, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        std::fprintf(stderr, "cannot start %s: %s\n", c.program, std::strerror(spawned));
        return std::nullopt;
    }
    const std::optional<double> mapped = wait_for_map(display, start);
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!mapped) std::fprintf(stderr, "%s mapped no window\n", c.program);
    return mapped;
}

double median(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : DEFAULT_RUNS;
    const char* client = argc > 2 ? argv[2] : CLIENT_PATH;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "no X display; run under xvfb-run -a -s \"-screen 0 1600x1000x24\"\n");
        return 1;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);

    const fs::path config_home =
        fs::temp_directory_path() / ("startup_bench." + std::to_string(getpid()));
    std::vector<Case> cases = {
        {"minimal Qt Widgets window", MINIMAL_PATH, DataFiles::Absent, {}},
        {"client, no data files", client, DataFiles::Absent, {}},
        {"client, two sealed data files", client, DataFiles::Sealed, {}},
        {"client, first start: two plain files", client, DataFiles::Plain, {}},
    };
    // One unmeasured round warms the file cache and the display server.
    for (const Case& c : cases) time_one(display, c, config_home);
    bool ok = true;
    for (int run = 0; run < runs && ok; ++run) {
        for (Case& c : cases) {
            const auto ms = time_one(display, c, config_home);
            if (!ms) ok = false;
            if (ms) c.ms.push_back(*ms);
        }
    }
    std::error_code ignored;
    fs::remove_all(config_home, ignored);
    XCloseDisplay(display);
    if (!ok) return 1;

    const double yardstick = median(cases.front().ms);
    std::printf("start to window mapped, %d runs each: median, best, median / minimal's\n", runs);
    for (const Case& c : cases) {
        std::printf("  %-38s %7.1f ms %7.1f ms   %.2fx\n", c.name, median(c.ms),
                    *std::min_element(c.ms.begin(), c.ms.end()), median(c.ms) / yardstick);
    }
    return 0;
}
