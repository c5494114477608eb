// The shopping scene from the game's own content, played through the frame
// loop and the pointer as a child would.
#pragma once

#include <functional>
#include <string>

#include "tests/support/SceneFixture.h"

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

struct MarketFixture : testing_support::SceneFixture {
    /// A fresh run; the scene is loaded and its first frame has run.
    explicit MarketFixture(MarketOptions options = {});

    Json walker(const std::string& name) { return value("CamraController." + name); }
    float x(const std::string& name) { return position(name).x; }

    /// Runs frames until the walk-in and the list are done and touches count.
    void finishIntro();
    /// Runs frames until nothing is on its way (`stop` clear), at most `maxFrames`.
    void waitIdle(int maxFrames = 300);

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
};

/// The kind's pieces by object name, top piece first ("Apple (1)" ...).
std::string piece(const std::string& kind, int n);
/// Bag k's object name.
std::string bagName(int k);

}  // namespace market_test
