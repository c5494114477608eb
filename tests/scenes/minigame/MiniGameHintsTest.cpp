// The hints: after a quiet moment the hand points at a projectile and the
// cradle glows; once one is loaded a second hand shows the pull back; a
// touch hides them, and a full bar points at the next button.
#include <gtest/gtest.h>

#include "tests/scenes/minigame/MiniGameFixture.h"

namespace minigame_test {
namespace {

TEST(MiniGameHints, TheHandShowsWhatToDragWhereThenThePull) {
    MiniGameFixture f;
    f.step(60);
    EXPECT_FALSE(f.shown("Hint Hand")) << "not before the child had a moment";
    f.step(100);
    ASSERT_TRUE(f.shown("Hint Hand"));
    EXPECT_TRUE(f.shown("Cradle Ring"));
    EXPECT_NEAR(f.position("Cradle Ring").x, kHook.x, 1e-3f);
    const engine::Vec2 hand = f.position("Hint Hand");
    const engine::Vec2 puff = f.position("Strawberry Puff");
    EXPECT_NEAR(hand.x, puff.x, 0.5f);
    EXPECT_LT(hand.y, puff.y) << "below the projectile, pointing up at it";

    f.down("#Strawberry Puff");
    EXPECT_FALSE(f.shown("Hint Hand"));
    EXPECT_FALSE(f.shown("Cradle Ring"));
    f.up();

    f.load("Strawberry Puff");
    f.step(160);
    EXPECT_FALSE(f.shown("Hint Hand"));
    EXPECT_FALSE(f.shown("Cradle Ring"));
    ASSERT_TRUE(f.shown("Pull Hand"));
    const engine::Vec2 start = f.position("Pull Hand");
    f.step(40);
    EXPECT_LT(f.position("Pull Hand").x, start.x) << "it glides back, the way to pull";
    f.down("#Strawberry Puff");
    EXPECT_FALSE(f.shown("Pull Hand"));
    f.up();
}

TEST(MiniGameHints, NoHandWhileAShotFlies) {
    MiniGameFixture f;
    f.load("Vanilla Puff");
    f.pullTo("Vanilla Puff", MiniGameFixture::pullThatMisses());
    f.up();
    for (int i = 0; i < 200 && !f.choosing(); ++i) {
        f.step(1);
        ASSERT_FALSE(f.shown("Hint Hand"));
        ASSERT_FALSE(f.shown("Pull Hand"));
    }
}

}  // namespace
}  // namespace minigame_test
