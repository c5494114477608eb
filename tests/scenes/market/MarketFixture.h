// The shopping scene from the game's own content, played through the frame
// loop and the pointer as a child would.
#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/automation/Driver.h"
#include "engine/core/Math.h"
#include "tests/support/TestEngine.h"

namespace market_test {

using Json = nlohmann::json;

constexpr const char* kScene = "3. Shopping Scene";
constexpr float kFrame = 1.0f / 60.0f;

struct MarketOptions {
    bool online = true;
    /// What walking right was left at by an earlier visit in the same run.
    bool pressFrontFromEarlierVisit = false;
    /// May change the scene document before it loads.
    std::function<void(Json&)> edit;
};

struct MarketFixture {
    /// A fresh run; the scene is loaded and its first frame has run.
    explicit MarketFixture(MarketOptions options = {});

    testing_support::TestEngine t;
    engine::automation::Driver driver;

    Json value(const std::string& path) { return driver.value(path); }
    Json field(const std::string& name) { return value("MarketScript." + name); }
    Json walker(const std::string& name) { return value("CamraController." + name); }
    Json object(const std::string& name) { return value("#" + name); }
    bool shown(const std::string& name) { return object(name)["active"].get<bool>(); }
    engine::Vec2 position(const std::string& name);
    float x(const std::string& name) { return position(name).x; }
    void step(int frames = 1) { driver.step(frames); }

    /// Runs frames until the walk-in and the list are done and touches count.
    void finishIntro();
    /// Runs frames until nothing is on its way (`stop` clear), at most `maxFrames`.
    void waitIdle(int maxFrames = 300);

    void down(const Json& at);
    void moveTo(const Json& at);
    void up() { driver.pointer("up"); }
    /// Moves the held pointer in a straight line to a world point, one frame a step.
    void moveHeld(engine::Vec2 to, int frames);

    /// Holds a navigation button until walking that way ends.
    void walkToTheEnd(const std::string& button);
    /// Drags a thing onto a target object and lets go; the drag ends there.
    void dragOnto(const std::string& thing, const std::string& target);
    /// A goods item into the cart, settled.
    void putInCart(const std::string& item);
    /// A bag onto the scale (walking to the fruit corner first when needed), settled.
    void putOnScale(const std::string& bag);
    /// A fruit into the bag on the scale, weighed.
    void putInBag(const std::string& fruit, int bag);
    /// The sounds played since the last call.
    Json sounds() { return driver.handle({{"cmd", "sounds"}})["events"]; }
    int clips(const Json& events, const std::string& clip);
    /// The log lines since the last call.
    Json logLines() { return driver.handle({{"cmd", "log"}})["lines"]; }
};

/// The kind's pieces by object name, top piece first ("Apple (1)" ...).
std::string piece(const std::string& kind, int n);
/// Bag k's object name.
std::string bagName(int k);

}  // namespace market_test
