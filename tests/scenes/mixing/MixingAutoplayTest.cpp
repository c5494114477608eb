// The autoplay player finishes the scene, also after a monkey has played
// with it, and the scene played by hand reaches the next button.
#include <gtest/gtest.h>

#include "engine/automation/Monkey.h"
#include "flow/autoplay/ScenePlayer.h"
#include "tests/scenes/mixing/MixingFixture.h"
#include "tests/support/SceneAutoplay.h"

namespace mixing_test {
namespace {

TEST(MixingAutoplay, FinishesTheSceneAlsoAfterAMonkey) {
    for (long long monkeyFrames : {0LL, 20000LL}) {
        SCOPED_TRACE(monkeyFrames);
        MixingFixture f;
        if (monkeyFrames > 0) {
            testing_support::shakeScene(f, monkeyFrames, 11);
            ASSERT_EQ(f.driver.state()["scene"], kScene);
        }
        testing_support::finishWithPlayer(f, "MixingScript");
        if (HasFatalFailure())
            return;
        EXPECT_FALSE(f.flag("useMachine"));
        EXPECT_TRUE(f.driver.until("LoadingScene.SceneNumber", 6, 200)["ok"].get<bool>());
    }
}

TEST(MixingScene, PlayedByHandReachesTheNextButton) {
    MixingFixture f;
    f.sounds();
    f.playToTheEnd();
    EXPECT_TRUE(f.driver.until("#Next.active", true, 400)["ok"].get<bool>());
    // A sound for every action: the pours' loops, the eggs, the lid, each task, the end.
    const Json events = f.sounds();
    for (const char* loop :
         {"mixing/flour_pour", "mixing/sugar_pour", "mixing/milk_pour", "loops/whisk"})
        EXPECT_EQ(f.count(events, "loop", loop), 1) << loop;
    EXPECT_EQ(f.count(events, "effect", "mixing/egg_knock"), 3);
    EXPECT_EQ(f.count(events, "effect", "mixing/egg_crack"), 3);
    EXPECT_EQ(f.count(events, "effect", "mixing/lid_pop"), 1);
    // Flour, sugar, three eggs, milk, three slices, flavour, fruit and the mixing.
    EXPECT_EQ(f.count(events, "effect", "ui/chime"), 12);
    EXPECT_EQ(f.count(events, "effect", "ui/fanfare"), 1);
    EXPECT_GE(f.count(events, "effect", "ui/click"), 12);
    EXPECT_FALSE(f.flag("useMachine"));
    EXPECT_FALSE(f.flag("mixIngredients"));
    // Every list consumed from the front is used up in step with the tasks.
    EXPECT_EQ(f.field("ingredientsInBowl"), Json::array());
    EXPECT_EQ(f.field("eggs"), Json::array());
    EXPECT_EQ(f.field("butterSlices"), Json::array());
    EXPECT_EQ(f.field("butterSlicesR"), Json::array());
    EXPECT_EQ(f.field("indicators").size(), 1u);  // the butter's stays: nothing takes it off
    EXPECT_EQ(f.field("audioClipList"), Json::array());
    EXPECT_EQ(f.field("ingredientsLid"), Json::array());
}

}  // namespace
}  // namespace mixing_test
