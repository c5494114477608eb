// The flavour scene from the game's own content, played through its bottle
// buttons as a child would.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/automation/Driver.h"
#include "tests/support/TestEngine.h"

namespace flavour_test {

using Json = nlohmann::json;

constexpr const char* kScene = "5. Cake Selection Scene";

struct FlavourFixture {
    /// A fresh run; the scene is entered with `enterScene`.
    explicit FlavourFixture(testing_support::TestEngineOptions options = {});

    testing_support::TestEngine t;
    engine::automation::Driver driver;

    /// Loads the scene as the game would and waits until the fader has opened.
    void enterScene();
    Json value(const std::string& path) { return driver.value(path); }
    Json object(const std::string& name) { return value("#" + name); }
    void step(int frames) { driver.step(frames); }
    /// Presses a bottle button the way a finger does.
    void pressBottle(int i);
    /// The sounds played since the last call.
    Json sounds() { return driver.handle({{"cmd", "sounds"}})["events"]; }
};

}  // namespace flavour_test
