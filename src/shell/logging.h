#pragma once

#include <QtGlobal>
#include <string>

namespace talvora {

// One log line: RFC 3339 UTC time with microseconds, the level in five columns, the target
// and the message. Colours are ANSI escapes around the level.
std::string format_log_line(QtMsgType type, const char* target, const QString& message,
                            bool colours);

// Installs the process-wide message handler writing to standard output. The level filter is
// Qt's own (QT_LOGGING_RULES); the default keeps info and above. NO_COLOR set to a non-empty
// UTF-8 value turns colours off.
void install_logging();

// Until the window is up, a fatal platform failure (no display, no platform plugin) is
// reported as "Error: WindowCreationFailed (...)" on standard error with exit code 1.
void set_startup_phase(bool starting);

}  // namespace talvora
