// The final scene from the game's own content, eaten through the pointer as
// a child would.
#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/automation/Driver.h"
#include "engine/core/Math.h"
#include "tests/support/TestEngine.h"

namespace final_test {

using Json = nlohmann::json;

constexpr const char* kScene = "12. Final Scene";

struct FinalFixture {
    /// A fresh run; the scene is entered with `enterScene`.
    explicit FinalFixture(testing_support::TestEngineOptions options = {});

    testing_support::TestEngine t;
    engine::automation::Driver driver;

    /// Changes the controller's authored fields before the scene loads.
    void author(const std::function<void(Json& fields)>& edit);
    /// Loads the scene as the game would and waits until the fader has opened.
    void enterScene();
    Json value(const std::string& path) { return driver.value(path); }
    Json object(const std::string& name) { return value("#" + name); }
    void step(int frames) { driver.step(frames); }
    /// The cake's collider box: min x, min y, max x, max y.
    engine::Rect cakeBox();
    /// A tap at a world point (the pointer down and up).
    void tapAt(engine::Vec2 world);
    /// A bite in the middle of the skirt.
    void bite();
    /// The bite marks in the world now (each one an erase shape of its own).
    int biteMarks();
    /// The sounds played since the last call.
    Json sounds() { return driver.handle({{"cmd", "sounds"}})["events"]; }
};

}  // namespace final_test
