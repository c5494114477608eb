// The final scene's hand and party: the hand shows where to bite and hops
// on after each bite; the party comes once with the end buttons, and the
// arrow goes to the home button.
#include <gtest/gtest.h>

#include "tests/scenes/final/FinalFixture.h"

namespace final_test {
namespace {

Json handPosition(FinalFixture& f) {
    return f.object("Hint Hand")["position"];
}

TEST(FinalHints, TheHandHopsToANewSpotAfterEachBite) {
    FinalFixture f;
    f.enterScene();
    ASSERT_TRUE(f.object("Hint Hand")["active"].get<bool>());
    const Json first = handPosition(f);
    f.bite();
    f.step(2);
    ASSERT_TRUE(f.object("Hint Hand")["active"].get<bool>());
    EXPECT_NE(handPosition(f), first);
    // Every spot it shows is a place that bites.
    const engine::Rect box = f.cakeBox();
    for (int i = 0; i < 5; ++i) {
        const Json at = handPosition(f);
        // The fingertip is a little above the hand's centre.
        const engine::Vec2 tip{at[0].get<float>(), at[1].get<float>() + 0.6f};
        EXPECT_TRUE(box.contains(tip)) << at.dump();
        f.bite();
        f.step(2);
    }
}

TEST(FinalHints, ThePartyComesOnceWithTheButtons) {
    FinalFixture f;
    f.author([](Json& fields) { fields["numberOfTimesToEat"] = 2; });
    f.enterScene();
    f.bite();
    f.bite();
    f.sounds();
    const float chefY = f.position("Chef").y;
    f.step(62);
    ASSERT_TRUE(f.object("Home")["active"].get<bool>());
    EXPECT_TRUE(f.object("Confetti")["playing"].get<bool>());
    f.step(10);
    EXPECT_GT(f.position("Chef").y, chefY + 0.1f);  // a hop for joy
    f.step(60);
    EXPECT_NEAR(f.position("Chef").y, chefY, 0.001f);  // and back on the floor
    Json events = f.sounds();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["clip"], "cheers/hooray");
    EXPECT_FALSE(f.object("Hint Hand")["active"].get<bool>());
    EXPECT_TRUE(f.object("Home Arrow")["active"].get<bool>());
    f.bite();
    f.bite();
    f.step(62);
    events = f.sounds();
    ASSERT_EQ(events.size(), 2u);  // the two munches, no second party
    EXPECT_EQ(events[1]["clip"], "ui/bite");
}

}  // namespace
}  // namespace final_test
