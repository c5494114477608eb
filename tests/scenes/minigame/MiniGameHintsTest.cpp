// The hints: after a quiet moment a hand shows the next thing to do, first
// the way into the cradle, then the pull back; a touch hides it.
#include <cmath>

#include <gtest/gtest.h>

#include "tests/scenes/minigame/MiniGameFixture.h"

namespace minigame_test {
namespace {

float distance(engine::Vec2 a, engine::Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

TEST(MiniGameHints, AHandShowsTheWayIntoTheCradleThenThePull) {
    MiniGameFixture f;
    f.step(60);
    EXPECT_FALSE(f.shown("Hint Hand")) << "not before the child had a moment";
    f.step(100);
    ASSERT_TRUE(f.shown("Hint Hand"));
    EXPECT_TRUE(f.shown("Cradle Ring"));
    // It glides from the first projectile towards the cradle.
    const engine::Vec2 start = f.position("Hint Hand");
    f.step(50);
    const engine::Vec2 later = f.position("Hint Hand");
    EXPECT_LT(distance(later, kHook), distance(start, kHook));

    f.down("#Strawberry Puff");
    EXPECT_FALSE(f.shown("Hint Hand"));
    EXPECT_FALSE(f.shown("Cradle Ring"));
    f.up();

    f.load("Strawberry Puff");
    f.step(160);
    ASSERT_TRUE(f.shown("Hint Hand"));
    EXPECT_FALSE(f.shown("Cradle Ring"));
    f.step(60);
    EXPECT_LT(f.position("Hint Hand").x, kHook.x) << "it shows the pull back";
}

TEST(MiniGameHints, NoHandWhileAShotFlies) {
    MiniGameFixture f;
    f.load("Vanilla Puff");
    f.pullTo("Vanilla Puff", MiniGameFixture::pullThatMisses());
    f.up();
    for (int i = 0; i < 200; ++i) {
        f.step(1);
        if (f.choosing())
            break;
        ASSERT_FALSE(f.shown("Hint Hand"));
    }
}

}  // namespace
}  // namespace minigame_test
