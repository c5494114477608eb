// One fixture for every scene test: a fresh run with the game's own content,
// the scene loaded as the game would, and the player's means (press, drag,
// drag along a path, step) plus what a test reads (fields, objects, sounds,
// log lines). A scene's fixture derives from it and adds only its own moves:
//
//     struct FlavourFixture : testing_support::SceneFixture {
//         FlavourFixture() : SceneFixture({.scene = kScene, .controller = "FlavourSelection"}) {}
//         void pressBottle(int i) { click("#Bottle (" + std::to_string(i) + ")"); }
//     };
//
// Helpers that drive the pointer fail the test (non-fatally) when the driver
// refuses, so a test reads as a list of moves.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/automation/Driver.h"
#include "engine/core/Math.h"
#include "tests/support/TestEngine.h"

namespace testing_support {

struct SceneOptions {
    std::string scene;       ///< the catalog's scene name, "5. Cake Selection Scene"
    std::string controller;  ///< the controller's class, for `field`
    bool online = true;
    /// Changes the scene document before it loads.
    std::function<void(nlohmann::json&)> edit;
    /// Runs before the first load (run-long values left by an earlier visit).
    std::function<void()> beforeLoad;
    /// Load at construction; unset, the test calls `enterScene`.
    bool enter = true;
    /// Frames run after each load (90: the fader has opened).
    int settleFrames = 90;
};

class SceneFixture {
  public:
    using Json = nlohmann::json;

    explicit SceneFixture(SceneOptions options);

    TestEngine t;
    engine::automation::Driver driver;

    /// Loads the scene (again) as the game would and runs `settleFrames`.
    void enterScene();

    // --- reading and setting ---
    Json value(const std::string& path) { return driver.value(path); }
    /// A field of the scene's controller, or a static by its class's name.
    Json field(const std::string& name) { return value(options_.controller + "." + name); }
    void set(const std::string& path, const Json& v);
    void setField(const std::string& name, const Json& v) {
        set(options_.controller + "." + name, v);
    }
    Json object(const std::string& name) { return value("#" + name); }
    bool shown(const std::string& name) { return object(name)["active"].get<bool>(); }
    engine::Vec2 position(const std::string& name);
    /// World position of an object as [x, y].
    Json where(const std::string& name);

    // --- time ---
    void step(int frames = 1) { driver.step(frames); }
    /// Runs frames until the path reads `equals`; fails the test after `maxFrames`.
    void until(const std::string& path, const Json& equals, int maxFrames = 300);

    // --- the pointer and the buttons ---
    void down(const Json& at);
    void moveTo(const Json& at);
    void up() { driver.pointer("up"); }
    /// Moves the held pointer in a straight line to a world point, one frame a step.
    void moveHeld(engine::Vec2 to, int frames);
    void tap(const Json& at);
    /// Presses a UI button as a touch would.
    void click(const std::string& path);
    void drag(const Json& from, const Json& to, int frames = 20, bool release = true);
    /// Through world points, `framesPerLeg` frames between two (rubbing, stirring, a dial).
    void dragAlong(const std::vector<engine::Vec2>& path, int framesPerLeg = 4,
                   bool release = true);

    // --- what came out ---
    /// The sounds played since the last call.
    Json sounds() { return driver.handle({{"cmd", "sounds"}})["events"]; }
    /// How many of the events played that clip.
    static int clips(const Json& events, const std::string& clip);
    /// The log lines since the last call.
    Json logLines() { return driver.handle({{"cmd", "log"}})["lines"]; }

  private:
    void expectOk(const Json& answer);

    SceneOptions options_;
};

}  // namespace testing_support
