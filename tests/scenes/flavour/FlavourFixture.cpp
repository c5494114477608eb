/*
 * Builds a test engine with a driver on it, loads the flavour scene and lets 90 frames pass before
 * any touch, then presses bottles by number and fails the test if a press is refused.
 */
#include "tests/scenes/flavour/FlavourFixture.h"

#include <gtest/gtest.h>

#include "flow/GameManager.h"
#include "flow/LoadingScene.h"
#include "scenes/flavour/FlavourSelection.h"

namespace flavour_test {

FlavourFixture::FlavourFixture(testing_support::TestEngineOptions options)
    : t(options), driver(t.engine()) {}

void FlavourFixture::enterScene() {
    t.loadCatalogScene(kScene);
    step(90);  // the fader has opened
}

void FlavourFixture::pressBottle(int i) {
    const Json answer = driver.click("#Bottle (" + std::to_string(i) + ")");
    ASSERT_TRUE(answer["ok"].get<bool>()) << answer.dump();
}

}  // namespace flavour_test
