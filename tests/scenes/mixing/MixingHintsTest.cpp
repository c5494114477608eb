// The hints: the hand comes to what to take next after a short wait, hides
// while something is held or runs, and the scene's arrows point the way.
#include <gtest/gtest.h>

#include "tests/scenes/mixing/MixingFixture.h"

namespace mixing_test {
namespace {

bool shown(MixingFixture& f, const std::string& name) {
    return f.value("#" + name + ".activeSelf").get<bool>();
}

TEST(MixingHints, TheHandComesUnderTheNextThingAfterAShortWait) {
    MixingFixture f;
    f.step(61);
    EXPECT_FALSE(shown(f, "Hint Hand"));
    f.step(60);
    ASSERT_TRUE(shown(f, "Hint Hand"));
    const engine::Vec3 hand = {f.value("#Hint Hand.position")[0].get<float>(),
                               f.value("#Hint Hand.position")[1].get<float>(), 0};
    EXPECT_NEAR(hand.x, f.position("shovel").x, 1e-3);
    EXPECT_LT(hand.y, f.position("shovel").y);
    // Held: the hand goes, the flour's arrow shows where to go.
    f.down(f.at("shovel"));
    f.step(2);
    EXPECT_FALSE(shown(f, "Hint Hand"));
    EXPECT_TRUE(shown(f, "Flour Arrow"));
    f.up();
    // While the scoop runs nothing invites a touch.
    f.drag("shovel", "flour");
    f.step(100);
    EXPECT_FALSE(shown(f, "Hint Hand"));
    EXPECT_FALSE(shown(f, "Flour Arrow"));
    f.waitReady();
    f.step(100);
    EXPECT_TRUE(shown(f, "Hint Hand"));
    f.down(f.at("shovel"));
    EXPECT_TRUE(shown(f, "Bowl Glow"));  // scooped: now the bowl
    f.up();
    EXPECT_FALSE(shown(f, "Bowl Glow"));
}

TEST(MixingHints, TheKnifeTheFruitBarAndTheMixerShowTheWay) {
    MixingFixture f;
    f.flourAndSugar();
    f.eggs();
    f.put("milkPack", "bowl");
    f.put("knife", "butterSlices[0]");
    f.step(2);
    EXPECT_TRUE(shown(f, "Pull Arrow"));  // pull the knife down
    f.cutOnce();
    EXPECT_FALSE(shown(f, "Pull Arrow"));
    // The butter's arrow moved on to the next slice.
    f.down(f.at("knife"));
    EXPECT_TRUE(shown(f, "Butter Arrow"));
    EXPECT_NEAR(f.value("#Butter Arrow.position")[0].get<float>(), f.position("butterSlices[0]").x,
                1e-3);
    f.up();
    while (f.flag("useKnife"))
        f.cutOnce();
    while (f.flag("addButter"))
        f.put("butterSlicesR[0]", "bowl");
    EXPECT_TRUE(shown(f, "Lid Arrow"));
    f.lidAndFlavour();
    f.step(100);
    EXPECT_TRUE(shown(f, "Bar Arrow"));  // touches wait for a fruit button
    f.chooseFruit(0);
    EXPECT_FALSE(shown(f, "Bar Arrow"));
    f.pourFruit();
    f.placeMixer();
    f.step(2);
    EXPECT_TRUE(shown(f, "Push Arrows"));
    f.mix(120);
    EXPECT_TRUE(f.driver.until("#Next.active", true, 400)["ok"].get<bool>());
    f.step(2);
    EXPECT_TRUE(shown(f, "Next Arrow"));
    EXPECT_FALSE(shown(f, "Push Arrows"));
    EXPECT_FALSE(shown(f, "Hint Hand"));
}

}  // namespace
}  // namespace mixing_test
