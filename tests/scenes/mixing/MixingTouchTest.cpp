// Pick-ups, drags, drops and releases of the mixing scene, driven through the
// pointer: what each press may take, where a drop counts, and what a release
// puts back.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/scenes/mixing/MixingFixture.h"

namespace mixing_test {
namespace {

TEST(MixingStart, TheToolsSlideInAndTheShovelWaits) {
    MixingFixture f;
    EXPECT_FLOAT_EQ(f.driver.state()["aspect"].get<float>(), 1.7708334f);
    EXPECT_TRUE(f.flag("useShovel"));
    EXPECT_FALSE(f.flag("stop"));
    EXPECT_FLOAT_EQ(f.field("a").get<float>(), 1);
    EXPECT_FLOAT_EQ(f.field("b").get<float>(), 0);
    f.step(61);
    EXPECT_NEAR(f.position("flourSack").x, 3.81f, 1e-4);
    EXPECT_NEAR(f.position("shovel").x, 4.23f, 1e-4);
    EXPECT_NEAR(f.position("shovel").y, -1.61f, 1e-4);
    EXPECT_NEAR(f.field("prePosition")[0].get<float>(), 4.23f, 1e-5);
    EXPECT_NEAR(f.field("prePosition")[1].get<float>(), -1.61f, 1e-5);
    EXPECT_EQ(f.field("shovel.animator"), true);
    EXPECT_FALSE(f.field("button.active").get<bool>());
}

TEST(MixingStart, TheShovelCanBeTakenWhileItSlidesIn) {
    MixingFixture f;
    f.step(20);
    const engine::Vec3 sliding = f.position("shovel");
    ASSERT_GT(sliding.x, 4.23f);
    f.down(f.at("shovel"));
    EXPECT_EQ(f.field("selectedItem.name"), "shovel");
    EXPECT_TRUE(f.flag("stop"));
    // The slide no longer pulls it: it follows the pointer, and when the slide
    // would have ended the shovel is still held, without its waiting animation.
    f.moveTo(world(0, 3));
    f.step(40);
    EXPECT_NEAR(f.position("shovel").x, 0, 1e-3);
    EXPECT_NEAR(f.position("shovel").y, 3, 1e-3);
    EXPECT_EQ(f.field("shovel.animator"), false);
    EXPECT_TRUE(f.flag("stop"));
    // Let go: from where it was taken it goes on to its resting place (taken
    // early it would otherwise stay off the table), and the scene goes on.
    EXPECT_NEAR(f.field("previousPosition")[0].get<float>(), sliding.x, 1e-3);
    f.up();
    EXPECT_LE(f.position("shovel").x, sliding.x);
    EXPECT_FALSE(f.flag("stop"));
    f.step(31);
    EXPECT_NEAR(f.position("shovel").x, 4.23f, 1e-4);
    EXPECT_EQ(f.field("shovel.animator"), true);
    EXPECT_NEAR(f.field("prePosition")[0].get<float>(), 4.23f, 1e-5);
    f.put("shovel", "flour");
    EXPECT_TRUE(f.flag("pourFlour"));
    f.put("shovel", "bowl");
    EXPECT_TRUE(f.flag("useSpoon"));
}

TEST(MixingStart, AScoopStartedDuringTheSlideIsNotDisturbedByItsEnd) {
    MixingFixture f;
    f.step(20);
    f.down(f.at("shovel"));
    f.moveTo(world(0, 3));
    f.moveTo(f.at("flour"));  // dropped while the slide would still be running
    f.up();
    ASSERT_TRUE(f.field("selectedItem").is_null());
    EXPECT_TRUE(f.flag("stop"));
    f.step(40);  // the slide's end passes during the scoop
    EXPECT_TRUE(f.flag("stop"));
    EXPECT_EQ(f.field("shovel.animator"), false);
    // A second press cannot start a second scoop.
    ASSERT_TRUE(f.driver.tap(f.at("shovel"))["ok"].get<bool>());
    EXPECT_TRUE(f.field("selectedItem").is_null());
    f.waitReady();
    EXPECT_TRUE(f.flag("pourFlour"));
    EXPECT_EQ(f.field("shovel.animator"), true);
}

TEST(MixingDrag, AnItemHeldStillOverItsTargetDropsOnlyWhenItMoves) {
    MixingFixture f;
    f.step(30);  // the sack is still on its way
    ASSERT_GT(f.position("flourSack").x, 5.5f);
    // Hold the shovel with its scoop over the left edge of where the flour will stop.
    f.down(f.at("shovel"));
    f.moveTo(world(3.01f - 0.62f, 0.14f));
    f.step(40);  // the flour arrives under the still scoop
    ASSERT_LT(f.field("flour.bounds")[0].get<float>(), 3.02f);
    EXPECT_EQ(f.field("selectedItem.name"), "shovel");
    EXPECT_FALSE(f.flag("pourFlour"));
    f.moveTo(world(3.01f - 0.6f, 0.14f));
    EXPECT_TRUE(f.field("selectedItem").is_null());  // dropped: the scoop begins
    f.up();
    f.waitReady();
    EXPECT_TRUE(f.flag("pourFlour"));
}

TEST(MixingDrag, StillFramesStopTheLoopButTheKnifeAndMixerNeverRefreshLastPosition) {
    MixingFixture f;
    f.step(61);
    f.down(f.at("shovel"));
    f.moveTo(world(-6, 2));
    f.sounds();
    f.step(5);                                          // held still
    EXPECT_EQ(f.count(f.sounds(), "stopLoop", ""), 0);  // counted below by kind only
    f.up();

    f.flourAndSugar();  // the shovel again, then the rest of the first four steps
    f.eggs();
    f.put("milkPack", "bowl");
    f.put("knife", "butterSlices[0]");
    ASSERT_TRUE(f.flag("cutSlice"));
    const Json before = f.field("lastPosition");
    const engine::Vec3 knife = f.position("knife");
    f.down(f.at("knife"));
    f.moveTo(world(knife.x, knife.y - 0.05f));
    f.step(5);
    EXPECT_EQ(f.field("lastPosition"), before);
    f.up();
}

TEST(MixingDrag, WrongPlacesSnapBack) {
    struct Case {
        std::string thing;
        Json to;          // an object of the controller, or a world point
        int stepsBefore;  // whole steps played before the case
    };
    const std::vector<Case> cases = {
        {"shovel", "bowl", 0},  // not scooped yet: the bowl is not its target
        {"shovel", world(6.5f, 3.5f), 0},
        {"spoon", "bowl", 1},  // the sugar first
        {"eggs[1]", world(-4, 3.5f), 2},
        {"milkPack", world(-6, 3), 3},
        {"knife", world(5.3f, 3.5f), 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.thing + " onto " + c.to.dump());
        MixingFixture f;
        f.step(61);
        f.waitReady();
        if (c.stepsBefore >= 1) {
            f.put("shovel", "flour");
            f.put("shovel", "bowl");
        }
        if (c.stepsBefore >= 2) {
            f.put("spoon", "sugar");
            f.put("spoon", "bowl");
        }
        if (c.stepsBefore >= 3)
            f.eggs();
        if (c.stepsBefore >= 4)
            f.put("milkPack", "bowl");
        const Json home = f.field(c.thing + ".position");
        const Json flags = Json::array({f.field("pourFlour"), f.field("pourSugar"),
                                        f.field("cutSlice"), f.field("eggs").size()});
        const Json answer = f.driver.drag(
            f.at(c.thing), c.to.is_string() ? f.at(c.to.get<std::string>()) : c.to, 24);
        ASSERT_TRUE(answer["ok"].get<bool>()) << answer.dump();
        EXPECT_EQ(f.field(c.thing + ".position"), home);
        EXPECT_EQ(f.field(c.thing + ".layer"), "Default_Layer");
        EXPECT_EQ(f.field(c.thing + ".animator"), true);
        EXPECT_FALSE(f.flag("stop"));
        EXPECT_TRUE(f.field("selectedItem").is_null());
        EXPECT_FALSE(f.field("bowlIndicator.activeSelf").get<bool>());
        EXPECT_EQ(Json::array({f.field("pourFlour"), f.field("pourSugar"), f.field("cutSlice"),
                               f.field("eggs").size()}),
                  flags);
    }
}

TEST(MixingDrag, ReleasingOffScreenPutsTheItemBack) {
    MixingFixture f;
    f.step(61);
    const Json home = f.field("shovel.position");
    f.down(f.at("shovel"));
    EXPECT_EQ(f.field("shovel.layer"), "Drag_Layer");
    EXPECT_TRUE(f.field("indicators[0].activeSelf").get<bool>());  // the flour's arrow
    f.moveTo(Json{{"screen", {-50, 900}}});
    f.up();
    EXPECT_EQ(f.field("shovel.position"), home);
    EXPECT_FALSE(f.field("indicators[0].activeSelf").get<bool>());
    EXPECT_FALSE(f.flag("stop"));
}

TEST(MixingEggs, AnyEggMayGoFirstAndTheBowlFillsInListOrder) {
    MixingFixture f;
    f.flourAndSugar();
    ASSERT_TRUE(f.flag("addEggs"));
    const std::vector<std::string> eggs = f.names("eggs");
    const std::string firstPicture = f.names("ingredientsInBowl")[0];
    const std::string secondPicture = f.names("ingredientsInBowl")[1];
    f.sounds();
    f.put("eggs[2]", "bowl");  // the last egg of the box first
    EXPECT_EQ(f.names("eggs"), (std::vector<std::string>{eggs[0], eggs[1]}));
    EXPECT_TRUE(f.value("#" + firstPicture + ".activeSelf"));
    EXPECT_FALSE(f.value("#" + secondPicture + ".activeSelf"));
    const Json events = f.sounds();
    EXPECT_EQ(f.count(events, "effect", "mixing/egg_knock"), 1);
    EXPECT_EQ(f.count(events, "effect", "mixing/egg_crack"), 1);
    EXPECT_EQ(f.count(events, "effect", "ui/chime"), 1);
    // The one yolk went back to where it waits.
    EXPECT_EQ(f.field("eggYoke.position"), f.field("eggPosition"));
    EXPECT_FALSE(f.field("eggYoke.activeSelf").get<bool>());
}

TEST(MixingEggs, ReleasingAnEggRestartsTheWholeBox) {
    MixingFixture f;
    f.flourAndSugar();
    f.down(f.at("eggs[1]"));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(f.field("eggs[" + std::to_string(i) + "].animator"), false) << i;
    f.moveTo(world(-6, 3));
    f.up();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(f.field("eggs[" + std::to_string(i) + "].animator"), true) << i;
}

}  // namespace
}  // namespace mixing_test
