// The checkout scene from the game's own content, played through the pointer
// and the number pad as a child would.
#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/automation/Driver.h"
#include "tests/support/TestEngine.h"

namespace cashier_test {

using Json = nlohmann::json;

constexpr const char* kScene = "4. Cashier Scene";

struct CashierFixture {
    /// `edit` may change the scene document before it loads.
    explicit CashierFixture(const std::function<void(Json&)>& edit = {});

    testing_support::TestEngine t;
    engine::automation::Driver driver;

    Json value(const std::string& path) { return driver.value(path); }
    Json field(const std::string& name) { return value("CashRegisterScript." + name); }
    void step(int frames) { driver.step(frames); }
    /// World position of an object as [x, y].
    Json where(const std::string& object);

    /// Drags the scanner onto the tag of that object name and waits out the scan.
    void scanTag(const std::string& tag);
    /// Moves the held item in a straight line, one frame a step.
    void moveHeld(engine::Vec2 to, int frames, const std::string& held = "Scanner Machine");
    /// Scans every tag and waits until the card machine is open.
    void scanAll();
    /// Drags the card onto the slot and waits until the number pad works.
    void insertCard();
    /// Presses the number pad keys in turn ("Key 2", "Key Ok", ...).
    void press(const std::string& label);
    void typePin(const std::string& digits);
    bool shown(const std::string& object) { return value("#" + object + ".active").get<bool>(); }
};

}  // namespace cashier_test
