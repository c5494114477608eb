// The dress-up scene from the game's own content, played through the pointer
// as a child would.
#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/automation/Driver.h"
#include "tests/support/TestEngine.h"

namespace dressup_test {

using Json = nlohmann::json;

constexpr const char* kScene = "2. Chef Dress Up Scene";

struct DressupFixture {
    /// A fresh run (nothing chosen yet). `edit` may change the scene document before it loads.
    explicit DressupFixture(const std::function<void(Json&)>& edit = {});

    testing_support::TestEngine t;
    engine::automation::Driver driver;

    /// Loads the scene (again) as the game would, and waits until the fader has opened.
    void enterScene();
    Json value(const std::string& path) { return driver.value(path); }
    Json field(const std::string& name) { return value("DressingScript." + name); }
    Json object(const std::string& name) { return value("#" + name); }
    void step(int frames) { driver.step(frames); }

    /// Drags a rack item (by object name) onto the chef's slot of its kind
    /// ("Hat", "Shirt", "Apron", "Shoes") and lets go.
    void dropOnChef(const std::string& item, const std::string& slot);
    /// Carries an item to a place away from the chef and lets go there.
    void dropAt(const std::string& item, const Json& at);
    /// One choice of each slot onto the chef.
    void dressEverySlot();
    /// The sounds played since the last call.
    Json sounds() { return driver.handle({{"cmd", "sounds"}})["events"]; }
};

}  // namespace dressup_test
