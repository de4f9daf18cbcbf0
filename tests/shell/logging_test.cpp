/*
 * Checks format_log_line: a plain line is a UTC timestamp with microseconds, a five-character
 * level, the category and the message, ending in a newline; the coloured form of the same call
 * adds escape sequences but keeps the level text.
 */
#include <gtest/gtest.h>

#include <QString>
#include <regex>

#include "shell/logging.h"

namespace talvora {
namespace {

TEST(Logging, LineFormat) {
    const struct {
        QtMsgType type;
        const char* level;
    } cases[] = {{QtDebugMsg, "DEBUG"},
                 {QtInfoMsg, " INFO"},
                 {QtWarningMsg, " WARN"},
                 {QtCriticalMsg, "ERROR"}};
    // The group captures exactly five characters, so the padded level such as " INFO" is compared
    // with its leading space.
    const std::regex plain(
        R"(^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{6}Z (.{5}) qt\.qpa: hello\n$)");
    for (const auto& c : cases) {
        std::string line = format_log_line(c.type, "qt.qpa", QStringLiteral("hello"), false);
        std::smatch match;
        ASSERT_TRUE(std::regex_match(line, match, plain)) << line;
        EXPECT_EQ(match[1], c.level);
        // The plain form must contain no escape byte at all.
        EXPECT_EQ(line.find('\x1b'), std::string::npos);

        std::string coloured = format_log_line(c.type, "qt.qpa", QStringLiteral("hello"), true);
        EXPECT_NE(coloured.find(std::string("\x1b[")), std::string::npos);
        EXPECT_NE(coloured.find(c.level), std::string::npos);
    }
}

}  // namespace
}  // namespace talvora
