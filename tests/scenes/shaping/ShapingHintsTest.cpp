// The hints of the shaping scene: a hand under what to pick up whenever
// touches work, the target arrow over where the carried item goes, and an
// arrow at the next button at the end.
#include <gtest/gtest.h>

#include "tests/scenes/shaping/ShapingFixture.h"

namespace shaping_test {
namespace {

constexpr int kIdleFrames = 2;

TEST(ShapingHints, TheHandPointsAtWhatToPickUpWhileTouchesWork) {
    ShapingFixture f;
    EXPECT_FALSE(f.shown("Hint Hand"));  // the tin is still sliding in
    f.waitIdle();
    f.step(kIdleFrames);
    ASSERT_TRUE(f.shown("Hint Hand"));
    const Json cake = f.object("Tin Cake (1)")["bounds"];
    const engine::Vec2 hand = f.position("Hint Hand");
    EXPECT_NEAR(hand.x, (cake[0].get<float>() + cake[2].get<float>()) / 2, 1e-3f);
    EXPECT_LT(hand.y, cake[1].get<float>());
    // Carried: the hand is away and the arrow stands over the tray's next layer.
    f.down("#Tin Cake (1)");
    f.moveHeld({-4.5f, 2.5f}, 5);  // up, away from the tray
    EXPECT_FALSE(f.shown("Hint Hand"));
    ASSERT_TRUE(f.shown("Target Arrow"));
    EXPECT_NEAR(f.position("Target Arrow").x, f.position("Layer (1)").x, 1e-3f);
    EXPECT_GT(f.position("Target Arrow").y, f.position("Layer (1)").y);
    // Let go away from the tray: the hand shows the cake again.
    f.up();
    EXPECT_FALSE(f.shown("Target Arrow"));
    f.step(kIdleFrames);
    EXPECT_TRUE(f.shown("Hint Hand"));
    // While it flies onto the stack nothing can be touched, and no hint says otherwise.
    f.down("#Tin Cake (1)");
    f.moveHeld(f.position("Layer (1)"), 20);
    ASSERT_EQ(f.field("selectedItem"), nullptr);
    f.up();
    f.step(kIdleFrames);
    EXPECT_FALSE(f.shown("Hint Hand"));
    EXPECT_FALSE(f.shown("Target Arrow"));
    f.waitIdle();
    f.step(kIdleFrames);
    EXPECT_TRUE(f.shown("Hint Hand"));
    EXPECT_NEAR(f.position("Hint Hand").x, f.position("Tin Cake (2)").x, 1e-3f);
}

TEST(ShapingHints, EachPhaseShowsItsOwnThingToPickUp) {
    ShapingFixture f;
    f.stackAll();
    f.step(kIdleFrames);
    EXPECT_NEAR(f.position("Hint Hand").x, f.position("knife").x, 1e-3f);
    f.cutAll();
    f.step(kIdleFrames);
    EXPECT_TRUE(f.shown("Hint Hand"));
    EXPECT_NEAR(f.position("Hint Hand").x, f.position("knife").x, 1e-3f);
    f.creamAll();
    f.step(kIdleFrames);
    EXPECT_NEAR(f.position("Hint Hand").x, f.position("doll").x, 1e-3f);
    EXPECT_FALSE(f.shown("Next Arrow"));
    f.placeDoll();
    f.step(120);
    EXPECT_FALSE(f.shown("Hint Hand"));
    EXPECT_TRUE(f.shown("Next"));
    EXPECT_TRUE(f.shown("Next Arrow"));
}

}  // namespace
}  // namespace shaping_test
