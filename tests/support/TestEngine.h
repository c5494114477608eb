// A headless engine for tests: fixed 1/60 s frames, drawing only when a
// picture is asked for, settings in memory, assets from the build.
#pragma once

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
    void step(int frames = 1);

  private:
    std::unique_ptr<engine::Engine> engine_;
};

/// The built assets folder (next to the test binary).
std::string assetsDir();

}  // namespace testing_support
