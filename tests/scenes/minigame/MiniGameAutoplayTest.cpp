// The autoplay player finishes the scene, also after a monkey has played
// with it, and also when the rate-us pop-up asks first.
#include <gtest/gtest.h>

#include "engine/automation/Monkey.h"
#include "flow/autoplay/ScenePlayer.h"
#include "tests/scenes/minigame/MiniGameFixture.h"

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
            engine::automation::MonkeyOptions options;
            options.frames = monkeyFrames;
            options.seed = 7;
            options.escape = false;
            const engine::automation::MonkeyReport report =
                engine::automation::Monkey(f.t.engine(), f.driver, options).run();
            EXPECT_TRUE(report.ok()) << report.summary();
            f.up();
            if (f.driver.state()["scene"] != kScene)
                continue;  // the monkey finished it and pressed the next button
        }
        playToTheEnd(f);
    }
}

TEST(MiniGameAutoplay, AnswersTheRateUsPopUpFirst) {
    MiniGameFixture f({.rated = false});
    f.step(40);
    ASSERT_TRUE(f.shown("RateUs/RateUsPopUp"));
    playToTheEnd(f);
}

}  // namespace
}  // namespace minigame_test
