// A headless game for the flow tests: every static of the flow back to a
// fresh run, the real loading scene from the build, small fixture scenes from
// tests/fixtures/flow, and an automation driver that knows the scene numbers.
#pragma once

#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/automation/Driver.h"
#include "tests/support/TestEngine.h"

namespace flow_test {

/// Scene names the flow tests travel between.
inline constexpr const char* kLoading = "LoadingScene";
inline constexpr const char* kShopping = "3. Shopping Scene";

using Json = nlohmann::json;

/// A fixture scene of tests/fixtures/flow, by file name ("play_scene.json").
Json fixtureScene(const std::string& file);
/// The same scene under another name (a stand-in for one of the game's scenes).
Json fixtureScene(const std::string& file, const std::string& name);

class FlowTest : public ::testing::Test {
  protected:
    FlowTest();
    ~FlowTest() override;

    engine::Engine& engine() { return game.engine(); }
    /// Adds a scene to the catalog (it replaces a real one of the same name).
    void addScene(const Json& doc);
    /// Adds the scene and loads it at once.
    void openScene(const Json& doc);

    Json value(const std::string& path);
    std::string activeScene();
    /// Runs frames (at most `maxFrames`) until the active scene is `name`; false when it never is.
    bool stepUntilScene(const std::string& name, int maxFrames = 900);
    /// Runs frames until the path reads `equals`; false after `maxFrames`.
    bool stepUntil(const std::string& path, const Json& equals, int maxFrames = 900);
    /// A tap on a UI button, as a child's touch.
    void press(const std::string& buttonPath);
    /// The sound events since the last call: [{"kind", "clip", "source"}].
    Json sounds();
    Json ads(const Json& set = nullptr);
    /// The log lines since the last call.
    Json logLines();

    testing_support::TestEngine game;
    engine::automation::Driver driver;
};

}  // namespace flow_test
