#include "tests/scenes/cashier/CashierFixture.h"

#include <gtest/gtest.h>

namespace cashier_test {

CashierFixture::CashierFixture(const std::function<void(Json&)>& edit) : driver(t.engine()) {
    if (edit && !t.editCatalogScene(kScene, edit))
        return;
    t.loadCatalogScene(kScene);
    step(90);  // the fader has opened
}

Json CashierFixture::where(const std::string& object) {
    const Json p = value("#" + object + ".position");
    return Json::array({p[0], p[1]});
}

void CashierFixture::scanTag(const std::string& tag) {
    // The reading window sits left of the scanner's middle: hold the scanner
    // so that the window comes up onto the tag from below, past no other tag.
    const Json window = value("#Reading Window.localPosition");
    const Json at = where(tag);
    const float x = at[0].get<float>() - window[0].get<float>();
    const float y = at[1].get<float>() - window[1].get<float>();
    Json answer = driver.pointer("down", "#Scanner Machine");
    ASSERT_TRUE(answer["ok"].get<bool>()) << answer.dump();
    const Json start = value("#Scanner Machine.position");
    moveHeld({start[0].get<float>(), -4.4f}, 6);
    moveHeld({x, -4.4f}, 12);
    moveHeld({x, y}, 8);
    driver.pointer("up");
    step(150);  // the scanner's 1 s move and the 1 s wait after it
}

void CashierFixture::moveHeld(engine::Vec2 to, int frames, const std::string& held) {
    const Json from = value("#" + held + ".position");
    const engine::Vec2 start{from[0].get<float>(), from[1].get<float>()};
    for (int i = 1; i <= frames; ++i) {
        const float k = static_cast<float>(i) / static_cast<float>(frames);
        driver.pointer(
            "move", Json::array({start.x + (to.x - start.x) * k, start.y + (to.y - start.y) * k}));
    }
}

void CashierFixture::scanAll() {
    for (const Json& tag : field("tags"))
        scanTag(tag["name"].get<std::string>());
    const Json open = driver.until("CashRegisterScript.popUpOn", true, 200);
    ASSERT_TRUE(open["ok"].get<bool>()) << open.dump();
}

void CashierFixture::insertCard() {
    const Json answer = driver.drag("#Card", "#Card Slot", 20, false);
    ASSERT_TRUE(answer["ok"].get<bool>()) << answer.dump();
    driver.pointer("up");
    const Json in = driver.until("CashRegisterScript.cardInserted", true, 200);
    ASSERT_TRUE(in["ok"].get<bool>()) << in.dump();
    step(1);
}

void CashierFixture::press(const std::string& label) {
    const Json answer = driver.click("#Key " + label);
    ASSERT_TRUE(answer["ok"].get<bool>()) << answer.dump();
}

void CashierFixture::typePin(const std::string& digits) {
    for (char d : digits)
        press(std::string(1, d));
}

}  // namespace cashier_test
