// The baking scene from the game's own content, played through the pointer
// as a child would: the oven's doors, the tins and the timer dial.
#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/SceneFixture.h"

namespace baking_test {

using Json = nlohmann::json;

constexpr const char* kScene = "8. Baking Scene";
constexpr int kBakeFrames = 15 * 60;

struct BakingFixture : testing_support::SceneFixture {
    /// A fresh run. `edit` may change the scene document before it loads,
    /// `beforeLoad` runs before the load; the test enters with `enterScene`.
    explicit BakingFixture(const std::function<void(Json&)>& edit = {},
                           const std::function<void()>& beforeLoad = {});

    /// Loads the scene as the game would; with `settle`, also waits until the
    /// first tin is in place and the fader has opened.
    void enterScene(bool settle = true);
    Json dialField(const std::string& name) { return value("DialRotation." + name); }
    /// The name of the tin baked next.
    std::string firstTin() {
        const Json tin = field("pan").at(0);
        return tin.is_string() ? tin.get<std::string>() : tin["name"].get<std::string>();
    }
    /// How many DialRotation behaviours the dial carries.
    int dialTimers();

    // --- one cycle, step by step ---
    void tap(const std::string& object);
    /// Drags the first tin onto the oven, and waits until it is inside.
    void tinIntoOven();
    /// Presses the dial on its rim and turns the pointer clockwise by
    /// `degrees` about its centre, a few degrees a frame (negative turns
    /// anticlockwise), from the angle `from`; lets go when asked.
    void turnDial(float degrees, bool release = true, float from = 90);
    /// The whole cycle of the tin in front of the oven, the door open or shut.
    void bakeOneTin(float dialDegrees = 30);
};

int countSounds(const Json& events, const std::string& kind, const std::string& clip = "");
/// The alpha of a tin's child: 0 the batter, 1 half-baked, 2 baked.
float cakeAlpha(BakingFixture& f, const std::string& tin, int child);

}  // namespace baking_test
