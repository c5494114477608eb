// The checkout scene from the game's own content, played through the pointer
// and the number pad as a child would.
#pragma once

#include <functional>
#include <string>

#include "tests/support/SceneFixture.h"

namespace cashier_test {

using Json = nlohmann::json;

constexpr const char* kScene = "4. Cashier Scene";

struct CashierFixture : testing_support::SceneFixture {
    /// `edit` may change the scene document before it loads.
    explicit CashierFixture(const std::function<void(Json&)>& edit = {})
        : SceneFixture({.scene = kScene, .controller = "CashRegisterScript", .edit = edit}) {}

    /// Drags the scanner onto the tag of that object name and waits out the scan.
    void scanTag(const std::string& tag);
    /// Moves the held item (not the pointer) in a straight line, one frame a step.
    void moveHeld(engine::Vec2 to, int frames, const std::string& held = "Scanner Machine");
    /// Scans every tag and waits until the card machine is open.
    void scanAll();
    /// Drags the card onto the slot and waits until the number pad works.
    void insertCard();
    /// Presses the number pad keys in turn ("Key 2", "Key Ok", ...).
    void press(const std::string& label);
    void typePin(const std::string& digits);
};

}  // namespace cashier_test
