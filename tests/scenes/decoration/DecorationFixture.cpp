#include "tests/scenes/decoration/DecorationFixture.h"

#include <gtest/gtest.h>

#include "flow/GameManager.h"
#include "flow/LoadingScene.h"
#include "flow/RunState.h"

namespace decoration_test {

DecorationFixture::DecorationFixture(testing_support::TestEngineOptions options)
    : t(options), driver(t.engine()) {
    flow::resetRunState();
    flow::GameManager::resetFlags();
    flow::LoadingScene::resetPendingScene();
}

void DecorationFixture::author(const std::function<void(Json& fields)>& edit) {
    t.editCatalogScene(kScene, [&](Json& doc) {
        for (Json& o : doc["objects"])
            if (o["name"] == "Controller")
                edit(o["behaviours"][0]["fields"]);
    });
}

void DecorationFixture::enterScene() {
    t.loadCatalogScene(kScene);
    step(90);  // the fader has opened and the bar is in
}

bool DecorationFixture::press(const std::string& button) {
    return driver.click("#" + button)["ok"].get<bool>();
}

void DecorationFixture::open(int k) {
    ASSERT_TRUE(pressCategory(k)) << kCategories[k];
    step(2 * kSlideFrames);
}

void DecorationFixture::choose(int k, int i) {
    open(k);
    ASSERT_TRUE(pressChoice(k, i)) << kCategories[k] << " " << i;
    step(2);
}

float DecorationFixture::panelX(int k) {
    const Json p = object(std::string(kCategories[k]) + " Panel")["position"];
    // UI positions are canvas units: 108 to a world unit, from the centre.
    return p[0].get<float>() / 108.0f;
}

}  // namespace decoration_test
