// The flavour scene from the game's own content, played through its bottle
// buttons as a child would.
#pragma once

#include <string>

#include "tests/support/SceneFixture.h"

namespace flavour_test {

using Json = nlohmann::json;

constexpr const char* kScene = "5. Cake Selection Scene";

struct FlavourFixture : testing_support::SceneFixture {
    /// A fresh run; the scene is entered with `enterScene`.
    explicit FlavourFixture(testing_support::TestEngineOptions options = {})
        : SceneFixture({.scene = kScene,
                        .controller = "FlavourSelection",
                        .online = options.online,
                        .enter = false}) {}

    /// Presses a bottle button the way a finger does.
    void pressBottle(int i) { click("#Bottle (" + std::to_string(i) + ")"); }
};

}  // namespace flavour_test
