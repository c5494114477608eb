// Information and error log lines: written to standard error and kept for the
// automation protocol's `log` command.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

namespace log {

void info(std::string_view text);
void error(std::string_view text);

/// Lines written since the last clear (the protocol's `log` command).
const std::vector<LogLine>& kept();
void clearKept();

/// Tests and the protocol's stdout discipline can silence standard error.
void setEchoToStderr(bool echo);

}  // namespace log
}  // namespace engine
