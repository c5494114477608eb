// Any bytes as the settings file: the store starts with what it could read
// (or the defaults), never crashes, and writes a file it can read back.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"

namespace {

const std::filesystem::path& folder() {
    static const std::filesystem::path dir = [] {
        engine::log::setEchoToStderr(false);
        auto d = std::filesystem::temp_directory_path() /
                 ("frosting-settings-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream out(folder() / "settings.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::Settings settings(folder().string());
    const auto values = settings.all();
    settings.setInt("FuzzKey", static_cast<int>(size));
    engine::Settings again(folder().string());
    if (again.getInt("FuzzKey", -1) != static_cast<int>(size))
        std::abort();  // what the store wrote it could not read back
    for (const auto& [key, value] : values)
        if (key != "FuzzKey" && again.getInt(key, value + 1) != value)
            std::abort();  // a value read from the damaged file was lost on rewrite
    return 0;
}
