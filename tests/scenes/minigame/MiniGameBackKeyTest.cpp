// The back key in the mini game: it answers the rate-us pop-up with "later",
// and mid-pull it opens the "back to the menu?" pop-up, under which the
// finger no longer pulls; "no" goes on where the child was.
#include <gtest/gtest.h>

#include "flow/GameManager.h"
#include "scenes/minigame/Sling.h"
#include "tests/scenes/minigame/MiniGameFixture.h"

namespace minigame_test {
namespace {

void pressBack(MiniGameFixture& f) {
    f.driver.key("down", "escape");
    f.driver.key("up", "escape");
}

TEST(MiniGameBackKey, AnswersTheRateUsPopUpWithLater) {
    MiniGameFixture f({.rated = false});
    f.step(40);
    ASSERT_TRUE(f.shown("RateUs/RateUsPopUp"));
    pressBack(f);
    f.step(2);
    EXPECT_FALSE(f.shown("RateUs/RateUsPopUp"));
    EXPECT_FALSE(flow::GameManager::rateUsActive);
    EXPECT_EQ(f.value("RateUsScript.iterationCounter"), 2);
    f.load("Strawberry Puff");
}

TEST(MiniGameBackKey, MidPullThePopUpHoldsTheProjectileAndNoGoesOn) {
    MiniGameFixture f;
    f.load("Chocolate Puff");
    f.pullTo("Chocolate Puff", {kHook.x - 1, kHook.y - 0.5f});
    const engine::Vec2 held = f.position("Chocolate Puff");
    pressBack(f);
    f.step(2);
    ASSERT_TRUE(f.shown("BackToMenuPopUp"));
    f.moveHeld({kHook.x - 1.5f, kHook.y + 1}, 10);
    EXPECT_NEAR(distance(f.position("Chocolate Puff"), held), 0, 0.01f)
        << "the finger belongs to the pop-up";
    f.up();
    f.click("#BackToMenuNo");
    f.step(2);
    EXPECT_FALSE(f.driver.find("BackToMenuPopUp")["ok"].get<bool>()) << "closed";
    // Whatever the finger did under the pop-up, the shot can still be made and counted.
    scenes::sling& s = f.slingOf("Chocolate Puff");
    if (!s.isReleased()) {
        f.pullTo("Chocolate Puff", MiniGameFixture::pullThatMisses());
        f.up();
    }
    f.waitChoosing(600);
}

}  // namespace
}  // namespace minigame_test
