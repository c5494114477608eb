#include "tests/scenes/cashier/CashierFixture.h"

namespace cashier_test {

void CashierFixture::scanTag(const std::string& tag) {
    // The reading window sits left of the scanner's middle: hold the scanner
    // so that the window comes up onto the tag from below, past no other tag.
    const Json window = value("#Reading Window.localPosition");
    const Json at = where(tag);
    const float x = at[0].get<float>() - window[0].get<float>();
    const float y = at[1].get<float>() - window[1].get<float>();
    down("#Scanner Machine");
    const Json start = value("#Scanner Machine.position");
    moveHeld({start[0].get<float>(), -4.4f}, 6);
    moveHeld({x, -4.4f}, 12);
    moveHeld({x, y}, 8);
    up();
    step(150);  // the scanner's 1 s move and the 1 s wait after it
}

void CashierFixture::moveHeld(engine::Vec2 to, int frames, const std::string& held) {
    const Json from = value("#" + held + ".position");
    const engine::Vec2 start{from[0].get<float>(), from[1].get<float>()};
    for (int i = 1; i <= frames; ++i) {
        const float k = static_cast<float>(i) / static_cast<float>(frames);
        moveTo(Json::array({start.x + (to.x - start.x) * k, start.y + (to.y - start.y) * k}));
    }
}

void CashierFixture::scanAll() {
    for (const Json& tag : field("tags"))
        scanTag(tag["name"].get<std::string>());
    until("CashRegisterScript.popUpOn", true, 200);
}

void CashierFixture::insertCard() {
    drag("#Card", "#Card Slot", 20, false);
    up();
    until("CashRegisterScript.cardInserted", true, 200);
    step(1);
}

void CashierFixture::press(const std::string& label) {
    click("#Key " + label);
}

void CashierFixture::typePin(const std::string& digits) {
    for (char d : digits)
        press(std::string(1, d));
}

}  // namespace cashier_test
