// The autoplay player finishes the baking scene, also after a monkey.
#include <gtest/gtest.h>

#include "flow/autoplay/ScenePlayer.h"
#include "tests/scenes/baking/BakingFixture.h"
#include "tests/support/SceneMonkey.h"

namespace baking_test {
namespace {

TEST(BakingAutoplay, FinishesTheSceneAlsoAfterAMonkey) {
    // The first pass plays an untouched scene; the second starts from whatever state 20000 frames
    // of random input have left.
    for (int monkeyFrames : {0, 20000}) {
        SCOPED_TRACE(monkeyFrames);
        BakingFixture f;
        f.enterScene();
        if (monkeyFrames > 0) {
            scene_test::runMonkey(f.driver, monkeyFrames, 23);
            // The player below works on this scene only, so the monkey must not have left it.
            ASSERT_EQ(f.driver.state()["scene"], kScene);
        }
        const flow::autoplay::ScenePlayer* player = flow::autoplay::scenePlayer("BakingScript");
        ASSERT_NE(player, nullptr);
        flow::autoplay::PlayContext play(f.t.engine(), f.driver, "");
        ASSERT_TRUE((*player)(play)) << play.failure();
        // Finishing means more than the last tin: the player must also have asked for scene 8.
        EXPECT_TRUE(f.driver.until("LoadingScene.SceneNumber", 8, 200)["ok"].get<bool>());
    }
}

}  // namespace
}  // namespace baking_test
