// The autoplay player finishes the scene, also after a monkey has played with it.
#include <gtest/gtest.h>

#include <string>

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

// A finger can only take what it can see: the first tin is still sliding in
// from off the screen when the scene opens, so the player's drag waits for it.
TEST(ShapingAutoplay, TakesTheSlidingTinOnlyOnceItIsOnTheScreen) {
    ShapingFixture f;
    // A list entry reads as the object's description; the pointer takes it by id.
    auto place = [&](const std::string& field) {
        return "@" + std::to_string(f.field(field)["id"].get<long long>());
    };
    const std::string tin = place("panCake[0]");
    ASSERT_LT(f.value(tin + ".screen")[0].get<float>(), 0.0f) << "the tin starts off the screen";
    float pressedAtX = -1;
    bool pressed = false;
    f.driver.afterFrame = [&] {
        if (!pressed && f.t->input().pointerPressed()) {
            pressed = true;
            pressedAtX = f.t->input().pointerScreen().x;
        }
    };
    flow::autoplay::PlayContext play(f.t.engine(), f.driver, "");
    ASSERT_TRUE(play.drag(tin, place("cakeOnTray[0]"), 30)) << play.failure();
    ASSERT_TRUE(pressed);
    EXPECT_GE(pressedAtX, 0.0f) << "pressed where a finger can reach";
}

}  // namespace
}  // namespace shaping_test
