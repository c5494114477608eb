// The autoplay player finishes the pouring scene, also after a monkey.
#include <gtest/gtest.h>

#include "flow/autoplay/ScenePlayer.h"
#include "tests/scenes/pouring/PouringFixture.h"
#include "tests/support/SceneMonkey.h"

namespace pouring_test {
namespace {

TEST(PouringAutoplay, FinishesTheSceneAlsoAfterAMonkey) {
    // The first round plays a fresh scene. The second lets the monkey act for 20000 frames first,
    // so the player has to finish from whatever state that left.
    for (int monkeyFrames : {0, 20000}) {
        SCOPED_TRACE(monkeyFrames);
        PouringFixture f;
        f.enterScene();
        if (monkeyFrames > 0) {
            scene_test::runMonkey(f.driver, monkeyFrames, 17);
            // The player's script belongs to this scene, so the test ends here if the monkey has
            // left it.
            ASSERT_EQ(f.driver.state()["scene"], kScene);
        }
        const flow::autoplay::ScenePlayer* player = flow::autoplay::scenePlayer("pouringScript");
        ASSERT_NE(player, nullptr);
        flow::autoplay::PlayContext play(f.t.engine(), f.driver, "");
        ASSERT_TRUE((*player)(play)) << play.failure();
        EXPECT_TRUE(f.driver.until("LoadingScene.SceneNumber", 7, 200)["ok"].get<bool>());
    }
}

}  // namespace
}  // namespace pouring_test
