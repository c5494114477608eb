/*
 * Builds one engine on the first call and returns the same one afterwards, so what one input
 * leaves in it is still there for the next.
 */
#include "fuzz/FuzzEngine.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/Registration.h"
#include "engine/core/Log.h"

namespace fuzz {

engine::Engine& sharedEngine() {
    static std::unique_ptr<engine::Engine> engine = [] {
        engine::log::setEchoToStderr(false);
        // Registered before init, so the behaviour classes are known by the time the engine
        // starts.
        app::registerAllBehaviours();
        engine::EngineOptions options;
        options.headless = true;
        options.fixedDt = 1.0f / 60;
        options.drawEveryFrame = false;
        options.automation = true;
        auto e = std::make_unique<engine::Engine>(options);
        std::string why;
        if (!e->init(&why)) {
            std::fprintf(stderr, "fuzz: the engine did not start: %s\n", why.c_str());
            std::abort();
        }
        return e;
    }();
    return *engine;
}

}  // namespace fuzz
