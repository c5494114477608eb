/*
 * Both severities go through write(), which stores the line in one process-wide state and then, if
 * echo is on, sends it to a coloured stderr logger. Turning echo off silences stderr alone; the
 * history still grows.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace engine::log {
namespace {

struct LogState {
    std::vector<LogLine> kept;
    bool echo = true;
    std::shared_ptr<spdlog::logger> out;

    LogState() {
        out = spdlog::stderr_color_st("frosting");
        out->set_pattern("%^[%l]%$ %v");
    }
};

LogState& state() {
    static LogState s;
    return s;
}

// Keep a bounded history so a long soak cannot grow memory without end.
constexpr std::size_t kMaxKept = 10000;

void write(LogLevel level, std::string_view text) {
    auto& s = state();
    // At 10000 lines the oldest 5000 go in one erase, so the new line makes 5001 and the shifting
    // cost falls on one write in thousands.
    if (s.kept.size() >= kMaxKept)
        s.kept.erase(s.kept.begin(), s.kept.begin() + kMaxKept / 2);
    s.kept.push_back({level, std::string(text)});
    if (!s.echo)
        return;
    if (level == LogLevel::Info)
        s.out->info("{}", text);
    else
        s.out->error("{}", text);
}

}  // namespace

void info(std::string_view text) {
    write(LogLevel::Info, text);
}
void error(std::string_view text) {
    write(LogLevel::Error, text);
}
const std::vector<LogLine>& kept() {
    return state().kept;
}
void clearKept() {
    state().kept.clear();
}
void setEchoToStderr(bool echo) {
    state().echo = echo;
}

}  // namespace engine::log
