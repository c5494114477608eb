// A headless engine for tests: fixed 1/60 s frames, drawing only when a
// picture is asked for, settings in memory, assets from the build.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"

namespace testing_support {

struct TestEngineOptions {
    int width = 1280, height = 720;
    bool online = true;
    std::string prefsDir;  ///< empty: in memory
};

class TestEngine {
  public:
    explicit TestEngine(TestEngineOptions o = {});
    engine::Engine& engine() { return *engine_; }
    engine::Engine* operator->() { return engine_.get(); }
    /// Adds an in-memory scene and loads it at once; fails the test on a content error.
    void loadScene(const nlohmann::json& doc);
    /// Loads a scene of the catalog (the game's content) at once; false, and
    /// the test fails, when it cannot.
    bool loadCatalogScene(const std::string& name);
    /// Changes a scene of the catalog before it loads: `edit` gets its
    /// document, and the catalog keeps the changed copy. False, and the test
    /// fails, when the scene cannot be read.
    bool editCatalogScene(const std::string& name,
                          const std::function<void(nlohmann::json&)>& edit);
    void step(int frames = 1);

  private:
    std::unique_ptr<engine::Engine> engine_;
};

/// The built assets folder (next to the test binary).
std::string assetsDir();

}  // namespace testing_support
