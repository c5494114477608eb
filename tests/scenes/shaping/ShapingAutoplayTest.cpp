// The autoplay player finishes the scene, also after a monkey has played with it.
#include <gtest/gtest.h>

#include "flow/autoplay/ScenePlayer.h"
#include "tests/scenes/shaping/ShapingFixture.h"
#include "tests/support/SceneMonkey.h"

namespace shaping_test {
namespace {

TEST(ShapingAutoplay, FinishesTheSceneAlsoAfterAMonkey) {
    for (int monkeyFrames : {0, 20000}) {
        SCOPED_TRACE(monkeyFrames);
        ShapingFixture f;
        if (monkeyFrames > 0) {
            scene_test::runMonkey(f.driver, monkeyFrames, 11);
            f.up();
            ASSERT_EQ(f.driver.state()["scene"], kScene);
        }
        const flow::autoplay::ScenePlayer* player =
            flow::autoplay::scenePlayer("CakeShapingScript");
        ASSERT_NE(player, nullptr);
        flow::autoplay::PlayContext play(f.t.engine(), f.driver, "");
        ASSERT_TRUE((*player)(play)) << play.failure();
        EXPECT_TRUE(f.driver.until("LoadingScene.SceneNumber", 9, 300)["ok"].get<bool>());
    }
}

}  // namespace
}  // namespace shaping_test
