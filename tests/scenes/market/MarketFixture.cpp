/*
 * Plays the market scene for the tests. The constructor passes the scene name, the controller and
 * the options on to the shared fixture, and the helpers build shopping moves out of pointer drags
 * and held buttons. The put helpers end in `waitIdle`, so the controller's `stop` is given time to
 * clear before the next move starts.
 */
#include "tests/scenes/market/MarketFixture.h"

#include "scenes/market/CamraController.h"

namespace market_test {

std::string piece(const std::string& kind, int n) {
    return kind + " (" + std::to_string(n) + ")";
}

std::string bagName(int k) {
    return k == 0 ? "Shopper" : "Shopper (" + std::to_string(k) + ")";
}

MarketFixture::MarketFixture(MarketOptions options)
    : SceneFixture({.scene = kScene,
                    .controller = "MarketScript",
                    .online = options.online,
                    .edit = options.edit,
                    .beforeLoad =
                        [front = options.pressFrontFromEarlierVisit] {
                            // `pressFront` is static and outlives a scene, so it is set before the
                            // load and a value from an earlier test cannot leak in.
                            scenes::CamraController::pressFront = front;
                        },
                    .settleFrames = 1}) {}

void MarketFixture::finishIntro() {
    until("MarketScript.stop", false, 300);
}

void MarketFixture::waitIdle(int maxFrames) {
    until("MarketScript.stop", false, maxFrames);
}

void MarketFixture::walkToTheEnd(const std::string& button) {
    const std::string possible = button == "Front" ? "pressFront" : "pressBack";
    // Walking that way has already ended, so no button is pressed; `putOnScale` relies on this to
    // call here unconditionally.
    if (walker(possible) != true)
        return;
    down("#" + button);
    until("CamraController." + possible, false, 900);
    up();
}

void MarketFixture::dragOnto(const std::string& thing, const std::string& target) {
    drag("#" + thing, "#" + target, 24);
}

void MarketFixture::putInCart(const std::string& item) {
    dragOnto(item, "Cart");
    waitIdle();
}

void MarketFixture::putOnScale(const std::string& bag) {
    walkToTheEnd("Front");
    dragOnto(bag, "Scale");
    waitIdle();
}

void MarketFixture::putInBag(const std::string& fruit, int bag) {
    dragOnto(fruit, "Zone " + std::to_string(bag));
    waitIdle();
}

}  // namespace market_test
