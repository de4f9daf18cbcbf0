/*
 * Routes every Qt log message through one handler that writes a timestamped line to standard
 * output. install_logging picks colours from NO_COLOR, turns debug output off by default and
 * installs the handler. Until set_startup_phase(false), warnings from qt.qpa categories are
 * remembered, and a fatal message exits with code 1 naming the last of them instead of aborting.
 */
#include "shell/logging.h"

#include <QLoggingCategory>
#include <QString>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <string_view>

#include "platform/env.h"

namespace talvora {

namespace {

// Atomic because the handler reads it on whichever thread logs; install_logging sets it once.
std::atomic<bool> use_colours{true};
std::atomic<bool> in_startup{true};
// Serialises writes to standard output and every access to last_platform_warning across logging
// threads.
std::mutex output_mutex;
// The platform's last warning before a fatal start-up failure says what went wrong (for
// example that no display could be reached); the fatal message itself is generic.
std::string last_platform_warning;

const char* level_text(QtMsgType type) {
    switch (type) {
        case QtDebugMsg:
            return "DEBUG";
        case QtInfoMsg:
            return " INFO";
        case QtWarningMsg:
            return " WARN";
        case QtCriticalMsg:
        case QtFatalMsg:
            return "ERROR";
    }
    return "ERROR";
}

const char* level_colour(QtMsgType type) {
    switch (type) {
        case QtDebugMsg:
            return "\x1b[34m";
        case QtInfoMsg:
            return "\x1b[32m";
        case QtWarningMsg:
            return "\x1b[33m";
        case QtCriticalMsg:
        case QtFatalMsg:
            return "\x1b[31m";
    }
    return "";
}

std::string utc_timestamp() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    // Only the sub-second part, 0 to 999999, printed as six digits after the whole seconds that
    // gmtime_r breaks down.
    const auto micros = duration_cast<microseconds>(now.time_since_epoch()).count() % 1000000;
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%06lldZ",
                  utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min,
                  utc.tm_sec, static_cast<long long>(micros));
    return buffer;
}

void handle_message(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // Qt may give no category; such messages are labelled default.
    const char* target = context.category ? context.category : "default";
    if (in_startup.load() && type == QtWarningMsg &&
        std::string_view(target).starts_with("qt.qpa")) {
        std::lock_guard lock(output_mutex);
        last_platform_warning = message.simplified().toStdString();
    }
    if (type == QtFatalMsg && in_startup.load()) {
        // The platform could not give us a window (no display, no usable platform plugin).
        std::string account;
        {
            std::lock_guard lock(output_mutex);
            // Falls back to the fatal message itself when no platform warning came first.
            account = last_platform_warning.empty() ? message.simplified().toStdString()
                                                    : last_platform_warning;
        }
        std::fprintf(stderr, "Error: WindowCreationFailed (%s)\n", account.c_str());
        std::fflush(stderr);
        std::fflush(stdout);
        // _Exit runs no atexit handlers or static destructors, so both streams are flushed by hand
        // just before.
        std::_Exit(1);
    }
    std::string line = format_log_line(type, target, message, use_colours.load());
    {
        std::lock_guard lock(output_mutex);
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fflush(stdout);
    }
    // After start-up a fatal message is printed like any other line, then the process aborts.
    if (type == QtFatalMsg) std::abort();
}

}  // namespace

std::string format_log_line(QtMsgType type, const char* target, const QString& message,
                            bool colours) {
    // Parts in order: timestamp, space, five-column level, space, target, colon and space, message
    // as UTF-8, newline; with colours the escape from level_colour comes before the level and a
    // reset after it.
    std::string line = utc_timestamp();
    line += ' ';
    if (colours) line += level_colour(type);
    line += level_text(type);
    if (colours) line += "\x1b[0m";
    line += ' ';
    line += target;
    line += ": ";
    line += message.toUtf8().toStdString();
    line += '\n';
    return line;
}

void install_logging() {
    EnvVar no_color = read_env("NO_COLOR");
    // Colours stay on when NO_COLOR is unset or set to the empty text; any non-empty value turns
    // them off.
    use_colours = !(no_color.state == EnvVar::State::Set && !no_color.value.empty());
    // Default: info and above. QT_LOGGING_RULES, read by Qt after these rules, overrides them.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    qInstallMessageHandler(handle_message);
}

void set_startup_phase(bool starting) {
    in_startup = starting;
}

}  // namespace talvora
