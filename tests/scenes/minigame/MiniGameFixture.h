// The slingshot mini game from the game's own content, played through the
// frame loop and the pointer with real physics, as a child would.
#pragma once

#include <cmath>
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "tests/support/SceneFixture.h"

namespace scenes {
class sling;
}

namespace minigame_test {

using Json = nlohmann::json;

constexpr const char* kScene = "10. MiniGame Scene";
/// Where the hook sits, and how far a pull may reach.
constexpr engine::Vec2 kHook{-7.0f, -0.85f};
constexpr float kMaxPull = 2.0f;

inline float distance(engine::Vec2 a, engine::Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

struct MiniGameOptions {
    /// The player rated the game already: the rate-us pop-up stays away.
    bool rated = true;
    bool online = true;
    /// What the score was left at by an earlier visit in the same run.
    float scoreFromEarlierVisit = 0;
    /// May change the scene document before it loads.
    std::function<void(Json&)> edit;
};

struct MiniGameFixture : testing_support::SceneFixture {
    /// A fresh run; the scene is loaded and its first frame has run.
    explicit MiniGameFixture(MiniGameOptions options = {});

    Json game(const std::string& name) { return field(name); }
    float score() { return value("TargetScript.score").get<float>(); }
    float barFill() { return object("Bar Fill")["fill"].get<float>(); }

    engine::GameObject& obj(const std::string& name);
    scenes::sling& slingOf(const std::string& projectile);
    /// The controller takes touches (the projectiles in the pile can be picked).
    bool choosing();

    /// Drags a projectile from the pile into the cradle and waits for the load move.
    void load(const std::string& projectile);
    /// Presses the loaded projectile, pulls it towards `to` and holds it there.
    void pullTo(const std::string& projectile, engine::Vec2 to);
    /// Loads, pulls to `to` and lets go; runs frames until the shot is counted.
    void shoot(const std::string& projectile, engine::Vec2 to);
    /// A full pull that hits the target where it rests (it slides, so not always).
    static engine::Vec2 pullThatHits();
    /// A pull that sends the projectile back over the slingshot.
    static engine::Vec2 pullThatMisses() { return {kHook.x + 1.4f, kHook.y - 1.4f}; }
    /// Runs frames until touches count again (after a miss at once, after a hit 1 s).
    void waitChoosing(int maxFrames = 400);
};

}  // namespace minigame_test
