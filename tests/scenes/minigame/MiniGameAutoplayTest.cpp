// The autoplay player finishes the scene, also after a monkey has played
// with it, and also when the rate-us pop-up asks first.
#include <gtest/gtest.h>

#include "engine/automation/Monkey.h"
#include "flow/autoplay/ScenePlayer.h"
#include "tests/scenes/minigame/MiniGameFixture.h"
#include "tests/support/SceneAutoplay.h"

namespace minigame_test {
namespace {

void playToTheEnd(MiniGameFixture& f) {
    const flow::autoplay::ScenePlayer* player = flow::autoplay::scenePlayer("MiniGameScript");
    ASSERT_NE(player, nullptr);
    flow::autoplay::PlayContext play(f.t.engine(), f.driver, "");
    ASSERT_TRUE((*player)(play)) << play.failure();
    EXPECT_FLOAT_EQ(f.score(), 1);
    EXPECT_TRUE(f.driver.until("LoadingScene.SceneNumber", 10, 300)["ok"].get<bool>());
}

TEST(MiniGameAutoplay, FinishesTheSceneAlsoAfterAMonkey) {
    for (long long monkeyFrames : {0LL, 20000LL}) {
        SCOPED_TRACE(monkeyFrames);
        MiniGameFixture f;
        if (monkeyFrames > 0) {
            testing_support::shakeScene(f, monkeyFrames, 7);
            if (f.driver.state()["scene"] != kScene)
                continue;  // the monkey finished it and pressed the next button
        }
        playToTheEnd(f);
    }
}

TEST(MiniGameAutoplay, AnswersTheRateUsPopUpFirst) {
    // From the scene's first frame, while the pop-up is still on its way, and once it is up.
    for (int framesFirst : {0, 40}) {
        SCOPED_TRACE(framesFirst);
        MiniGameFixture f({.rated = false});
        if (framesFirst > 0)
            f.step(framesFirst);
        playToTheEnd(f);
        EXPECT_EQ(f.value("RateUsScript.iterationCounter"), 2);
    }
}

}  // namespace
}  // namespace minigame_test
