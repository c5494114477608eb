// The slingshot mini game from the game's own content, played through the
// frame loop and the pointer with real physics, as a child would.
#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/automation/Driver.h"
#include "engine/core/Math.h"
#include "tests/support/TestEngine.h"

namespace scenes {
class sling;
}

namespace minigame_test {

using Json = nlohmann::json;

constexpr const char* kScene = "10. MiniGame Scene";
/// Where the hook sits, and how far a pull may reach.
constexpr engine::Vec2 kHook{-7.0f, -0.85f};
constexpr float kMaxPull = 2.0f;

struct MiniGameOptions {
    /// The player rated the game already: the rate-us pop-up stays away.
    bool rated = true;
    bool online = true;
    /// What the score was left at by an earlier visit in the same run.
    float scoreFromEarlierVisit = 0;
    /// May change the scene document before it loads.
    std::function<void(Json&)> edit;
};

struct MiniGameFixture {
    /// A fresh run; the scene is loaded and its first frame has run.
    explicit MiniGameFixture(MiniGameOptions options = {});

    testing_support::TestEngine t;
    engine::automation::Driver driver;

    Json value(const std::string& path) { return driver.value(path); }
    Json game(const std::string& field) { return value("MiniGameScript." + field); }
    Json object(const std::string& name) { return value("#" + name); }
    bool shown(const std::string& name) { return object(name)["active"].get<bool>(); }
    engine::Vec2 position(const std::string& name);
    float score() { return value("TargetScript.score").get<float>(); }
    float barFill() { return object("Bar Fill")["fill"].get<float>(); }
    void step(int frames = 1) { driver.step(frames); }

    engine::GameObject& obj(const std::string& name);
    scenes::sling& slingOf(const std::string& projectile);
    /// The controller takes touches (the projectiles in the pile can be picked).
    bool choosing();

    void down(const Json& at);
    void moveTo(const Json& at);
    void up() { driver.pointer("up"); }
    /// Moves the held pointer in a straight line to a world point, one frame a step.
    void moveHeld(engine::Vec2 to, int frames);

    /// Drags a projectile from the pile into the cradle and waits for the load move.
    void load(const std::string& projectile);
    /// Presses the loaded projectile, pulls it towards `to` and holds it there.
    void pullTo(const std::string& projectile, engine::Vec2 to);
    /// Loads, pulls to `to` and lets go; runs frames until the shot is counted.
    void shoot(const std::string& projectile, engine::Vec2 to);
    /// A pull that hits the target where it is (it slides, so one pull does not always).
    engine::Vec2 pullThatHits();
    /// A pull that sends the projectile over the fence behind the slingshot.
    static engine::Vec2 pullThatMisses() { return {kHook.x + 1.4f, kHook.y - 1.4f}; }
    /// Runs frames until touches count again (after a miss at once, after a hit 1 s).
    void waitChoosing(int maxFrames = 400);

    Json sounds() { return driver.handle({{"cmd", "sounds"}})["events"]; }
    int clips(const Json& events, const std::string& clip);
    Json logLines() { return driver.handle({{"cmd", "log"}})["lines"]; }
};

}  // namespace minigame_test
