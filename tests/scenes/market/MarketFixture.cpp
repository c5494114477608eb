#include "tests/scenes/market/MarketFixture.h"

#include <gtest/gtest.h>

#include "flow/GameManager.h"
#include "flow/LoadingScene.h"
#include "scenes/market/CamraController.h"

namespace market_test {

std::string piece(const std::string& kind, int n) {
    return kind + " (" + std::to_string(n) + ")";
}

std::string bagName(int k) {
    return k == 0 ? "Shopper" : "Shopper (" + std::to_string(k) + ")";
}

MarketFixture::MarketFixture(MarketOptions options)
    : t(testing_support::TestEngineOptions{.online = options.online}), driver(t.engine()) {
    scenes::CamraController::pressFront = options.pressFrontFromEarlierVisit;
    if (options.edit && !t.editCatalogScene(kScene, options.edit))
        return;
    t.loadCatalogScene(kScene);
    step(1);
}

engine::Vec2 MarketFixture::position(const std::string& name) {
    const Json p = object(name)["position"];
    return {p[0].get<float>(), p[1].get<float>()};
}

void MarketFixture::finishIntro() {
    const Json answer = driver.until("MarketScript.stop", false, 300);
    ASSERT_TRUE(answer["ok"].get<bool>()) << answer.dump();
}

void MarketFixture::waitIdle(int maxFrames) {
    const Json answer = driver.until("MarketScript.stop", false, maxFrames);
    ASSERT_TRUE(answer["ok"].get<bool>()) << answer.dump();
}

void MarketFixture::down(const Json& at) {
    const Json answer = driver.pointer("down", at);
    ASSERT_TRUE(answer["ok"].get<bool>()) << answer.dump();
}

void MarketFixture::moveTo(const Json& at) {
    const Json answer = driver.pointer("move", at);
    ASSERT_TRUE(answer["ok"].get<bool>()) << answer.dump();
}

void MarketFixture::moveHeld(engine::Vec2 to, int frames) {
    const engine::Vec2 from = t->camera().screenToWorld(t->input().pointerScreen()).xy();
    for (int i = 1; i <= frames; ++i) {
        const float k = static_cast<float>(i) / static_cast<float>(frames);
        moveTo(Json::array({from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k}));
    }
}

void MarketFixture::walkToTheEnd(const std::string& button) {
    const std::string possible = button == "Front" ? "pressFront" : "pressBack";
    if (walker(possible) != true)
        return;
    down("#" + button);
    const Json answer = driver.until("CamraController." + possible, false, 900);
    up();
    ASSERT_TRUE(answer["ok"].get<bool>()) << answer.dump();
}

void MarketFixture::dragOnto(const std::string& thing, const std::string& target) {
    const Json answer = driver.drag("#" + thing, "#" + target, 24);
    ASSERT_TRUE(answer["ok"].get<bool>()) << answer.dump();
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

int MarketFixture::clips(const Json& events, const std::string& clip) {
    int n = 0;
    for (const Json& e : events)
        n += e["clip"] == clip;
    return n;
}

}  // namespace market_test
