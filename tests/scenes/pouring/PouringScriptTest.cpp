// The pouring scene played through the pointer: the tins coming one by one,
// the drop of the bowl on the tin and the whole pour after it, the snap-back,
// the batter in the flavour's colour and the next button.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "flow/Flavours.h"
#include "flow/RunState.h"
#include "tests/scenes/pouring/PouringFixture.h"

namespace pouring_test {
namespace {

void expectAt(const Json& position, float x, float y) {
    ASSERT_TRUE(position.is_array()) << position.dump();
    EXPECT_NEAR(position[0].get<float>(), x, 1e-3f);
    EXPECT_NEAR(position[1].get<float>(), y, 1e-3f);
}

TEST(PouringStart, NoTouchUntilTheFirstTinIsInPlace) {
    PouringFixture f;
    f.enterScene(false);
    f.step(1);
    EXPECT_FLOAT_EQ(f.driver.state()["aspect"].get<float>(), 1.7708334f);
    EXPECT_TRUE(f.field("stop").get<bool>());
    EXPECT_FLOAT_EQ(f.field("y").get<float>(), 1);
    EXPECT_EQ(f.object("Mixing Bowl (1)")["animator"], false);
    // A press on the bowl while the tin slides in picks nothing up.
    f.driver.tap("#Mixing Bowl (1)");
    EXPECT_TRUE(f.field("selectedItem").is_null());
    f.step(60);
    expectAt(f.object(f.tinNames().at(0))["position"], 1.98f, -0.96f);
    EXPECT_FALSE(f.field("stop").get<bool>());
    EXPECT_EQ(f.object("Mixing Bowl (1)")["animator"], true);
    EXPECT_FALSE(f.object("Next")["active"].get<bool>());
    EXPECT_FALSE(f.object("Tin Arrow")["active"].get<bool>());
}

TEST(PouringStart, AdvertisementsFollowTheConnection) {
    for (bool online : {false, true}) {
        SCOPED_TRACE(online);
        PouringFixture f({}, online);
        f.enterScene();
        EXPECT_EQ(f.value("GameManager.showAds"), online);
    }
}

TEST(PouringDrop, OnePourFromTheDropToTheNextTin) {
    PouringFixture f;
    f.enterScene();
    const Json rest = f.object("Mixing Bowl (1)")["position"];
    const std::string tinName = f.tinNames().at(0);
    f.sounds();
    f.driver.pointer("down", "#Mixing Bowl (1)");
    EXPECT_EQ(f.object("Mixing Bowl (1)")["layer"], "Drag_Layer");
    EXPECT_EQ(f.object("Mixing Bowl (1)/Batter")["layer"], "Drag_Layer");
    EXPECT_TRUE(f.object("Tin Arrow")["active"].get<bool>());
    EXPECT_EQ(f.object("Mixing Bowl (1)")["animator"], false);
    // The frame the bowl arrives on the tin, the pour begins.
    f.driver.pointer("move", "#" + tinName);
    EXPECT_TRUE(f.field("selectedItem").is_null());
    EXPECT_TRUE(f.field("stop").get<bool>());
    EXPECT_FALSE(f.object("Tin Arrow")["active"].get<bool>());
    f.driver.pointer("up");
    EXPECT_EQ(f.field("previousPosition"), rest);

    // Lift over the tin in 1 s, then back on the rest layer and tilted in 1 s.
    f.step(60);
    const Json over = f.object("Mixing Bowl (1)")["position"];
    expectAt(over, 1.98f - 2, -0.96f + 3);
    EXPECT_EQ(f.object("Mixing Bowl (1)")["layer"], "Default_Layer");
    f.step(60);
    EXPECT_NEAR(f.object("Mixing Bowl (1)")["rotation"].get<float>(), 300, 0.5f);
    EXPECT_TRUE(f.object("Batter Stream")["playing"].get<bool>());
    EXPECT_NEAR(f.field("y").get<float>(), 0.67f, 1e-4f);
    // The tin starts filling 2 s after the tilt; the bowl's batter is down by then.
    f.step(110);
    EXPECT_EQ(countSounds(f.sounds(), "loop"), 0);
    EXPECT_LT(f.object(tinName + "/Batter")["fill"].get<float>(), 0.01f);
    f.step(15);
    EXPECT_EQ(countSounds(f.sounds(), "loop", "loops/pour"), 1);
    f.step(70);
    EXPECT_NEAR(f.object("Mixing Bowl (1)/Batter")["fill"].get<float>(), 0.67f, 1e-3f);
    const float half = f.object(tinName + "/Batter")["fill"].get<float>();
    EXPECT_GT(half, 0.1f);
    EXPECT_LT(half, 0.9f);
    // Full after 3 s: the stream and the loop stop; 1 s later the chime.
    f.step(115);
    EXPECT_FLOAT_EQ(f.object(tinName + "/Batter")["fill"].get<float>(), 1);
    EXPECT_FALSE(f.object("Batter Stream")["playing"].get<bool>());
    EXPECT_GE(countSounds(f.sounds(), "stopLoop"), 1);
    f.step(60);
    EXPECT_EQ(countSounds(f.sounds(), "effect", "ui/chime"), 1);
    EXPECT_EQ(f.object("Sparkle")["position"], f.object(tinName)["position"]);
    // Tilt back, return to where it was picked up, the full tin leaves.
    f.step(62);
    EXPECT_NEAR(std::fmod(f.object("Mixing Bowl (1)")["rotation"].get<float>() + 0.5f, 360.0f),
                0.5f, 0.5f);
    f.step(60);
    expectAt(f.object("Mixing Bowl (1)")["position"], rest[0], rest[1]);
    f.step(60);
    expectAt(f.object(tinName)["position"], 9.03f, -0.99f);
    EXPECT_EQ(f.field("pan").size(), 2u);
    EXPECT_TRUE(f.field("stop").get<bool>());
    // The next tin slides in; only then can the bowl be picked up again.
    f.step(62);
    expectAt(f.object(f.tinNames().at(0))["position"], 1.98f, -0.96f);
    EXPECT_FALSE(f.field("stop").get<bool>());
    EXPECT_EQ(f.object("Mixing Bowl (1)")["animator"], true);
}

TEST(PouringDrop, AReleaseAwayFromTheTinSnapsTheBowlBack) {
    // Let go on the counter, far up the wall, and off the screen.
    const std::vector<Json> places = {Json::array({-1.5, -1.2}), Json::array({-6, 3.5}),
                                      Json{{"screen", {-40, 300}}}};
    for (const Json& at : places) {
        SCOPED_TRACE(at.dump());
        PouringFixture f;
        f.enterScene();
        const Json rest = f.object("Mixing Bowl (1)")["position"];
        f.sounds();
        f.dropBowlAt(at);
        EXPECT_EQ(f.object("Mixing Bowl (1)")["position"], rest);
        EXPECT_EQ(f.object("Mixing Bowl (1)")["layer"], "Default_Layer");
        EXPECT_EQ(f.object("Mixing Bowl (1)/Batter")["layer"], "Default_Layer");
        EXPECT_EQ(f.object("Mixing Bowl (1)")["animator"], true);
        EXPECT_TRUE(f.object("Tin Arrow")["active"].get<bool>());
        EXPECT_EQ(countSounds(f.sounds(), "stopLoop"), 1);
        EXPECT_FALSE(f.field("stop").get<bool>());
        EXPECT_TRUE(f.field("selectedItem").is_null());
        EXPECT_EQ(f.field("pan").size(), 3u);
        // And the bowl still pours after that.
        f.pourOnce();
        EXPECT_EQ(f.field("pan").size(), 2u);
    }
}

TEST(PouringDrop, AHeldBowlPoursOnlyOnAFrameItMoves) {
    PouringFixture f;
    f.enterScene();
    // Pressed and held still on its own place: no drop test runs, nothing pours.
    f.driver.pointer("down", "#Mixing Bowl (1)");
    f.step(30);
    EXPECT_FALSE(f.field("selectedItem").is_null());
    EXPECT_EQ(f.field("pan").size(), 3u);
    EXPECT_EQ(f.field("lastPosition"), f.object("Mixing Bowl (1)")["position"]);
    f.driver.pointer("up");
    EXPECT_TRUE(f.field("selectedItem").is_null());
}

TEST(PouringDrop, TapsWhilePouringChangeNothing) {
    PouringFixture f;
    f.enterScene();
    f.dropBowlOnTin();
    for (int i = 0; i < 12; ++i) {
        f.driver.tap("#Mixing Bowl (1)");
        f.driver.tap(f.firstTin());
        f.step(20);
    }
    EXPECT_TRUE(f.field("selectedItem").is_null());
    f.step(kPourFrames);
    EXPECT_EQ(f.field("pan").size(), 2u);
    EXPECT_FALSE(f.field("stop").get<bool>());
}

TEST(PouringScene, ThreeTinsThenTheNextButton) {
    PouringFixture f;
    f.enterScene();
    const std::vector<std::string> tins = f.tinNames();
    ASSERT_EQ(tins.size(), 3u);
    f.sounds();
    for (int i = 0; i < 3; ++i)
        f.pourOnce();
    EXPECT_EQ(f.field("pan"), Json::array());
    EXPECT_NEAR(f.field("y").get<float>(), 0.01f, 1e-4f);
    EXPECT_NEAR(f.object("Mixing Bowl (1)/Batter")["fill"].get<float>(), 0.01f, 1e-3f);
    for (const std::string& tin : tins) {
        SCOPED_TRACE(tin);
        EXPECT_FLOAT_EQ(f.object(tin + "/Batter")["fill"].get<float>(), 1);
        expectAt(f.object(tin)["position"], 9.03f, -0.99f);
    }
    const Json events = f.sounds();
    EXPECT_EQ(countSounds(events, "loop", "loops/pour"), 3);
    EXPECT_EQ(countSounds(events, "effect", "ui/chime"), 3);
    EXPECT_EQ(countSounds(events, "effect", "ui/fanfare"), 1);
    EXPECT_TRUE(f.object("Next")["active"].get<bool>());
    EXPECT_TRUE(f.object("Next Arrow")["active"].get<bool>());
    // Done for good: the bowl stays put.
    EXPECT_TRUE(f.field("stop").get<bool>());
    const Json rest = f.object("Mixing Bowl (1)")["position"];
    f.dropBowlAt(Json::array({2, -1}));
    EXPECT_EQ(f.object("Mixing Bowl (1)")["position"], rest);
    ASSERT_TRUE(f.driver.click("#Next")["ok"].get<bool>());
    EXPECT_TRUE(f.driver.until("LoadingScene.SceneNumber", 7, 200)["ok"].get<bool>());
}

TEST(PouringScene, OneTinTakesOnePour) {
    PouringFixture f([](Json& doc) {
        for (Json& o : doc["objects"])
            if (o["name"] == "Controller")
                o["behaviours"][0]["fields"]["pan"] = Json::array({"Cake Tin (2)"});
    });
    f.enterScene();
    f.pourOnce();
    EXPECT_EQ(f.field("pan"), Json::array());
    EXPECT_TRUE(f.object("Next")["active"].get<bool>());
    // The tins not in the list never came.
    expectAt(f.object("Cake Tin (1)")["position"], -13, -0.96f);
}

TEST(PouringLook, TheBatterHasTheFlavourColour) {
    for (int choice : {0, 1, 2, 3, 9}) {
        SCOPED_TRACE(choice);
        PouringFixture f;
        flow::runState().flavourChoice = choice;
        f.enterScene();
        const engine::Color c = flow::flavourColour(choice);
        const Json expected = Json::array({c.r, c.g, c.b, 1.0f});
        for (const char* batter : {"Mixing Bowl (1)/Batter", "Cake Tin (1)/Batter"}) {
            const Json got = f.object(batter)["color"];
            for (int k = 0; k < 4; ++k)
                EXPECT_NEAR(got[k].get<float>(), expected[k].get<float>(), 1e-4f) << batter;
        }
    }
}

TEST(PouringHints, TheHandOnTheBowlAndTheGlowOnTheTin) {
    PouringFixture f;
    f.enterScene(false);
    f.step(2);
    // Nothing while the tin slides in.
    EXPECT_FALSE(f.shown("Hint Hand"));
    EXPECT_FALSE(f.shown("Tin Glow"));
    f.step(60);
    EXPECT_TRUE(f.shown("Hint Hand"));
    EXPECT_TRUE(f.shown("Tin Glow"));
    EXPECT_EQ(f.object("Tin Glow")["position"], f.object("Cake Tin (1)")["position"]);
    EXPECT_LT(f.position("Hint Hand").y, f.position("Mixing Bowl (1)").y);
    EXPECT_NEAR(f.position("Hint Hand").x, f.position("Mixing Bowl (1)").x, 0.01f);
    // Carried: the hand steps aside, the glow and the arrow show where it goes.
    f.down("#Mixing Bowl (1)");
    EXPECT_FALSE(f.shown("Hint Hand"));
    EXPECT_TRUE(f.shown("Tin Glow"));
    EXPECT_TRUE(f.shown("Tin Arrow"));
    // Pouring: every hint away until the next tin is in place.
    f.moveTo(f.firstTin());
    f.up();
    f.step(300);
    EXPECT_FALSE(f.shown("Hint Hand"));
    EXPECT_FALSE(f.shown("Tin Glow"));
    EXPECT_FALSE(f.shown("Tin Arrow"));
    f.step(kPourFrames - 300 + 15);
    EXPECT_TRUE(f.shown("Hint Hand"));
    EXPECT_EQ(f.object("Tin Glow")["position"], f.object("Cake Tin (2)")["position"]);
}

}  // namespace
}  // namespace pouring_test
