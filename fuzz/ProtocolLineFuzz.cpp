// Any bytes as protocol input, line by line: every line gets exactly one
// answer and the game goes on. Frame counts are capped at a few hundred so a
// line asking for millions of frames does not stall the run (the driver's
// own bound is checked by the game's tests).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/automation/Driver.h"
#include "engine/automation/StdioServer.h"
#include "fuzz/FuzzEngine.h"

namespace {

constexpr long long kFrameCap = 300;

std::string capFrames(const std::string& line) {
    nlohmann::json cmd = nlohmann::json::parse(line, nullptr, false);
    if (!cmd.is_object())
        return line;
    for (const char* key : {"frames", "max_frames"})
        if (auto it = cmd.find(key); it != cmd.end() && it->is_number() &&
                                     it->get<double>() > static_cast<double>(kFrameCap))
            *it = kFrameCap;
    if (auto it = cmd.find("seconds"); it != cmd.end() && it->is_number() && it->get<double>() > 5)
        *it = 5;
    return cmd.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::automation::Driver driver(fuzz::sharedEngine());
    std::istringstream raw(std::string(reinterpret_cast<const char*>(data), size));
    std::string input, line;
    int lines = 0;
    while (std::getline(raw, line)) {
        const std::string capped = capFrames(line);
        if (capped.find("\"quit\"") != std::string::npos)
            continue;  // would end the shared run
        input += capped + "\n";
        ++lines;
    }
    std::istringstream in(input);
    std::ostringstream out;
    engine::automation::runStdioServer(driver, in, out);
    int answers = 0;
    for (char c : out.str())
        answers += c == '\n';
    if (answers != lines)
        std::abort();  // a line went unanswered, or was answered twice
    return 0;
}
