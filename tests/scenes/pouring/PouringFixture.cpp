#include "tests/scenes/pouring/PouringFixture.h"

#include <gtest/gtest.h>

#include "flow/GameManager.h"
#include "flow/LoadingScene.h"
#include "flow/RunState.h"

namespace pouring_test {

PouringFixture::PouringFixture(const std::function<void(Json&)>& edit,
                               testing_support::TestEngineOptions options)
    : t(options), driver(t.engine()) {
    flow::resetRunState();
    flow::GameManager::resetFlags();
    flow::LoadingScene::resetPendingScene();
    if (edit)
        t.editCatalogScene(kScene, edit);
}

void PouringFixture::enterScene(bool settle) {
    t.loadCatalogScene(kScene);
    if (settle)
        step(90);  // the first tin has slid in and the fader has opened
}

void PouringFixture::dropBowlOnTin() {
    const Json answer = driver.drag("#Mixing Bowl (1)", firstTin(), 20);
    ASSERT_TRUE(answer["ok"].get<bool>()) << answer.dump();
}

void PouringFixture::dropBowlAt(const Json& at) {
    const Json answer = driver.drag("#Mixing Bowl (1)", at, 20);
    ASSERT_TRUE(answer["ok"].get<bool>()) << answer.dump();
    step(1);
}

void PouringFixture::pourOnce() {
    dropBowlOnTin();
    step(kPourFrames + 10);
}

int countSounds(const Json& events, const std::string& kind, const std::string& clip) {
    int n = 0;
    for (const Json& e : events)
        n += e["kind"] == kind && (clip.empty() || e["clip"] == clip);
    return n;
}

}  // namespace pouring_test
