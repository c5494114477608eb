// Any text as an automation path: parsed or refused with a reason, and a
// parsed path resolves against a live scene or is refused, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/automation/Driver.h"
#include "engine/automation/Paths.h"
#include "fuzz/FuzzEngine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Engine& e = fuzz::sharedEngine();
    // Paths resolve against a real scene with objects, components and lists.
    static const bool loaded = [&e] {
        engine::automation::Driver driver(e);
        return driver.load("Engine Test Scene").value("ok", false);
    }();
    (void)loaded;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto parsed = engine::automation::parsePath(text, &error);
    if (!parsed && error.empty())
        std::abort();  // refused without saying why
    error.clear();
    if (auto target = engine::automation::resolvePath(e, text, &error))
        (void)engine::automation::pathValue(e, *target);
    else if (error.empty())
        std::abort();
    return 0;
}
