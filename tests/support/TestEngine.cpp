/*
 * Starts a headless engine with the same settings for each test and feeds it scenes through its
 * catalog. Scenes are loaded by name from there, so an in-memory document is added first and an
 * edited one replaces its entry before loading. Failures are recorded without stopping the test.
 */
#include "tests/support/TestEngine.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "app/Registration.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "flow/RunState.h"

namespace testing_support {

// SDL's base path ends in a separator, so the folder name is appended directly. The string belongs
// to the caller and is released with `SDL_free`, which accepts null.
std::string assetsDir() {
    char* base = SDL_GetBasePath();
    std::string dir = base ? std::string(base) + "assets" : "assets";
    SDL_free(base);
    return dir;
}

TestEngine::TestEngine(TestEngineOptions o) {
    app::registerAllBehaviours();
    // Values that live for a run outlive scenes and engines: every test is a fresh run.
    flow::resetRunState();
    engine::log::setEchoToStderr(false);
    engine::log::clearKept();
    engine::EngineOptions eo;
    eo.headless = true;
    eo.width = o.width;
    eo.height = o.height;
    eo.online = o.online;
    eo.prefsDir = o.prefsDir;
    // Game time depends only on the number of frames: 90 frames are 1.5 seconds, however fast the
    // machine is.
    eo.fixedDt = 1.0f / 60.0f;
    eo.drawEveryFrame = false;
    eo.automation = true;
    eo.assetsDir = assetsDir();
    engine_ = std::make_unique<engine::Engine>(eo);
    std::string error;
    // A constructor can't use the `ASSERT` macros, since they return from the function, so the
    // failure is only recorded.
    if (!engine_->init(&error))
        ADD_FAILURE() << "engine did not start: " << error;
}

void TestEngine::loadScene(const nlohmann::json& doc) {
    // A document without a name is filed as "Fixture".
    const std::string name = doc.value("name", "Fixture");
    engine_->scenes().catalog().add(name, doc);
    std::string error;
    if (!engine_->scenes().loadNow(*engine_, name, &error))
        ADD_FAILURE() << error;
}

bool TestEngine::loadCatalogScene(const std::string& name) {
    std::string error;
    if (engine_->scenes().loadNow(*engine_, name, &error))
        return true;
    ADD_FAILURE() << error;
    return false;
}

bool TestEngine::editCatalogScene(const std::string& name,
                                  const std::function<void(nlohmann::json&)>& edit) {
    engine::SceneCatalog& catalog = engine_->scenes().catalog();
    std::string error;
    auto doc = catalog.document(name, engine_->assets(), &error);
    if (!doc) {
        ADD_FAILURE() << error;
        return false;
    }
    edit(*doc);
    // The entry keeps its name and source file, so a later `loadCatalogScene` finds the changed
    // copy.
    catalog.add(name, *doc, catalog.fileOf(name));
    return true;
}

void TestEngine::step(int frames) {
    for (int i = 0; i < frames; ++i)
        engine_->frame();
}

}  // namespace testing_support
