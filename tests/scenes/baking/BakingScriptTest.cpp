// The baking scene's cycle per tin, played through the pointer: the doors,
// the drop into the oven (drawn bounds, moved frames only), the bake with its
// two fades and the bell, the baked tin taken out, and the next button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenes/baking/BakingScript.h"
#include "tests/scenes/baking/BakingFixture.h"

namespace baking_test {
namespace {

// Compares x and y only. The ASSERT ends this helper, not the calling test, and keeps a missing
// position from being indexed.
void expectAt(const Json& position, float x, float y) {
    ASSERT_TRUE(position.is_array()) << position.dump();
    EXPECT_NEAR(position[0].get<float>(), x, 1e-3f);
    EXPECT_NEAR(position[1].get<float>(), y, 1e-3f);
}

Json onlyTins(const std::vector<std::string>& names) {
    return Json(names);
}

// Builds an edit that replaces the controller's `pan` list before the scene loads. It relies on
// the first behaviour of "Controller" being the one that owns `pan`. The names are captured by
// value, so the edit does not depend on the caller's list staying alive.
std::function<void(Json&)> withTins(const std::vector<std::string>& tins) {
    return [tins](Json& doc) {
        for (Json& o : doc["objects"])
            if (o["name"] == "Controller")
                o["behaviours"][0]["fields"]["pan"] = onlyTins(tins);
    };
}

TEST(BakingStart, TheFirstTinSlidesInAndTheDoorWaits) {
    BakingFixture f;
    // Entering without settling lets the test see the slide from its first frame.
    f.enterScene(false);
    f.step(1);
    EXPECT_FLOAT_EQ(f.driver.state()["aspect"].get<float>(), 1.7708334f);
    EXPECT_FALSE(f.field("doorOpened").get<bool>());
    EXPECT_FALSE(f.object("Door Hand")["active"].get<bool>());
    f.step(60);
    expectAt(f.object("Cake Tin (1)")["position"], -3.42f, -0.99f);
    // `doorOpened` turns true while the closed door is still the one shown: it says that the door
    // may now be opened, and the tap that opens it clears the flag again.
    EXPECT_TRUE(f.field("doorOpened").get<bool>());
    EXPECT_TRUE(f.object("Door Hand")["active"].get<bool>());
    EXPECT_FALSE(f.field("stop").get<bool>());
    EXPECT_TRUE(f.object("Oven Closed")["active"].get<bool>());
    EXPECT_FALSE(f.object("Oven Open")["active"].get<bool>());
    // The dial cannot be touched yet, and it has no DialRotation until the door is shut on a tin.
    EXPECT_FALSE(f.object("Dial")["colliderEnabled"].get<bool>());
    EXPECT_EQ(f.dialTimers(), 0);
    // The cakes start hidden behind the batter.
    EXPECT_FLOAT_EQ(cakeAlpha(f, "Cake Tin (1)", 0), 1);
    EXPECT_FLOAT_EQ(cakeAlpha(f, "Cake Tin (1)", 1), 0);
    EXPECT_FLOAT_EQ(cakeAlpha(f, "Cake Tin (1)", 2), 0);
}

TEST(BakingStart, FlagsLeftByAnUnfinishedBakeAreCleared) {
    // The back key can leave the scene mid-bake; the next visit starts clean.
    BakingFixture f({}, [] {
        // These flags are static, so they outlive a scene and have to be set before the load to
        // imitate an earlier visit.
        scenes::BakingScript::bakeCake = true;
        scenes::BakingScript::showIndicator = true;
        scenes::BakingScript::doorOpened2 = true;
    });
    f.enterScene(false);
    f.step(2);
    EXPECT_EQ(f.field("bakeCake"), false);
    EXPECT_EQ(f.field("showIndicator"), false);
    EXPECT_EQ(f.field("doorOpened2"), false);
    EXPECT_FLOAT_EQ(cakeAlpha(f, "Cake Tin (1)", 0), 1);
    // The tin is still sliding in after two frames, so a visible hand could only come from a
    // leftover flag.
    EXPECT_FALSE(f.object("Door Hand")["active"].get<bool>());
}

TEST(BakingCycle, OneTinStepByStep) {
    // With a single tin in the list, taking it out empties `pan` and leads straight to the end of
    // the scene.
    BakingFixture f(withTins({"Cake Tin (2)"}));
    f.enterScene();
    const std::string tin = "Cake Tin (2)";
    // Reading the sounds also clears them, so each later count covers only what was played since
    // the previous read.
    f.sounds();
    // 2: the door opens; the tin invites the drag.
    f.tap("Oven Closed");
    EXPECT_FALSE(f.object("Oven Closed")["active"].get<bool>());
    EXPECT_TRUE(f.object("Oven Open")["active"].get<bool>());
    EXPECT_FALSE(f.object("Door Hand")["active"].get<bool>());
    EXPECT_EQ(f.object(tin)["animator"], true);
    EXPECT_TRUE(f.field("putPan").get<bool>());
    EXPECT_FALSE(f.field("doorOpened").get<bool>());
    EXPECT_EQ(countSounds(f.sounds(), "effect", "baking/door_open"), 1);
    // 3: into the oven, shrinking to 0.75 at the point inside.
    f.driver.pointer("down", "#" + tin);
    EXPECT_EQ(f.object(tin)["layer"], "Drag_Layer");
    EXPECT_TRUE(f.object("Oven Arrow")["active"].get<bool>());
    EXPECT_FALSE(f.field("stop").get<bool>());
    // The oven takes the tin during the move, with the pointer still down. `selectedItem` is empty
    // before the release, so the release has nothing left to drop.
    f.driver.pointer("move", "#Oven");
    EXPECT_TRUE(f.field("selectedItem").is_null());
    EXPECT_FALSE(f.object("Oven Arrow")["active"].get<bool>());
    f.driver.pointer("up");
    f.step(60);
    expectAt(f.object(tin)["position"], 2.36f, -0.34f);
    EXPECT_NEAR(f.object(tin)["scale"][0].get<float>(), 0.75f, 1e-4f);
    EXPECT_EQ(f.object(tin)["layer"], "Default_Layer");
    EXPECT_FALSE(f.field("putPan").get<bool>());
    EXPECT_TRUE(f.field("doorclose").get<bool>());
    EXPECT_TRUE(f.object("Open Door Hand")["active"].get<bool>());
    // 4: the door closes and the dial is armed.
    f.tap("Oven Open");
    EXPECT_TRUE(f.object("Oven Closed")["active"].get<bool>());
    EXPECT_FALSE(f.object("Open Door Hand")["active"].get<bool>());
    EXPECT_TRUE(f.object("Dial Arrow")["active"].get<bool>());
    EXPECT_TRUE(f.object("Dial")["colliderEnabled"].get<bool>());
    // Closing the door adds the DialRotation behaviour; it is gone again once the bell has rung,
    // which keeps one timer per bake.
    EXPECT_EQ(f.dialTimers(), 1);
    EXPECT_EQ(countSounds(f.sounds(), "effect", "baking/door_close"), 1);
    // 5: the dial, the hum, the bake, the bell.
    EXPECT_FALSE(f.shown("Oven Light"));
    // Turning by 30 degrees and letting go is enough to start the oven. The dial's collider goes
    // off at once, so the running timer cannot be turned again.
    f.turnDial(30);
    EXPECT_TRUE(f.shown("Oven Light"));
    EXPECT_FALSE(f.object("Dial Arrow")["active"].get<bool>());
    EXPECT_FALSE(f.object("Dial")["colliderEnabled"].get<bool>());
    EXPECT_EQ(countSounds(f.sounds(), "loop", "loops/hum"), 1);
    f.step(kBakeFrames + 2);
    // Kept in a variable because both counts need the same batch; a second read would come back
    // without these sounds.
    const Json bell = f.sounds();
    EXPECT_EQ(countSounds(bell, "effect", "ui/ding"), 1);
    EXPECT_EQ(countSounds(bell, "effect", "ui/chime"), 1);
    EXPECT_EQ(f.dialTimers(), 0);
    EXPECT_FALSE(f.shown("Oven Light"));
    EXPECT_TRUE(f.field("doorOpened2").get<bool>());
    EXPECT_TRUE(f.object("Door Hand")["active"].get<bool>());
    EXPECT_EQ(f.object("Sparkle")["position"], f.object("Oven")["position"]);
    EXPECT_FLOAT_EQ(cakeAlpha(f, tin, 2), 1);
    // 6: the door opens again.
    f.tap("Oven Closed");
    EXPECT_FALSE(f.field("doorOpened2").get<bool>());
    // `putPan` is true for a raw tin as well as a baked one. `panCooked` tells them apart: with it
    // set, touching the tin takes it out instead of picking it up to carry.
    EXPECT_TRUE(f.field("panCooked").get<bool>());
    EXPECT_TRUE(f.field("putPan").get<bool>());
    EXPECT_FALSE(f.object("Door Hand")["active"].get<bool>());
    // 7: the baked tin comes out and leaves; the scene is done.
    f.tap(tin);
    EXPECT_EQ(f.object(tin)["layer"], "Drag_Layer");
    // The way out has two legs of about 60 frames. At frame 58 the first is almost over, hence the
    // wider tolerance of 0.01.
    f.step(58);
    const Json out = f.object(tin)["position"];
    EXPECT_NEAR(out[0].get<float>(), 3.52f, 0.01f);
    EXPECT_NEAR(out[1].get<float>(), -1.52f, 0.01f);
    // Now 122 frames after the tap, both legs are over: the tin stands at its final place and has
    // left the list.
    f.step(64);
    expectAt(f.object(tin)["position"], 9.53f, -1.52f);
    EXPECT_EQ(f.field("pan"), Json::array());
    EXPECT_FALSE(f.field("putPan").get<bool>());
    EXPECT_FALSE(f.field("panCooked").get<bool>());
    EXPECT_EQ(countSounds(f.sounds(), "effect", "ui/fanfare"), 1);
    // The next button comes about a second after the last tin has gone, not together with the
    // fanfare.
    f.step(62);
    EXPECT_TRUE(f.object("Next")["active"].get<bool>());
    EXPECT_TRUE(f.object("Next Arrow")["active"].get<bool>());
    ASSERT_TRUE(f.driver.click("#Next")["ok"].get<bool>());
    EXPECT_TRUE(f.driver.until("LoadingScene.SceneNumber", 8, 200)["ok"].get<bool>());
}

TEST(BakingCycle, EveryTinItsOwnCycleAndOnlyTheFirstOpensTheDoor) {
    for (const std::vector<std::string>& tins :
         {std::vector<std::string>{"Cake Tin (1)"},
          std::vector<std::string>{"Cake Tin (1)", "Cake Tin (2)"},
          std::vector<std::string>{"Cake Tin (1)", "Cake Tin (2)", "Cake Tin (3)"}}) {
        SCOPED_TRACE(tins.size());
        BakingFixture f(withTins(tins));
        f.enterScene();
        // Drops the sounds of the entry, so the totals after the loop cover all the cycles and
        // nothing else.
        f.sounds();
        for (std::size_t i = 0; i < tins.size(); ++i) {
            SCOPED_TRACE(i);
            // The list shrinks from the front, so the tins must come up in the order in which they
            // were given.
            ASSERT_EQ(f.firstTin(), tins[i]);
            // Later tins find the door open and go straight in.
            EXPECT_EQ(f.field("doorOpened").get<bool>(), i == 0);
            EXPECT_EQ(f.object("Oven Open")["active"].get<bool>(), i > 0);
            EXPECT_EQ(f.field("putPan").get<bool>(), i > 0);
            f.bakeOneTin();
            EXPECT_FLOAT_EQ(cakeAlpha(f, tins[i], 2), 1);
        }
        const Json events = f.sounds();
        // The door is opened once before the first tin and once after each bake, and it stays open
        // for the tin that follows. Three tins therefore make four openings but three bells.
        EXPECT_EQ(countSounds(events, "effect", "baking/door_open"),
                  static_cast<int>(tins.size()) + 1);
        EXPECT_EQ(countSounds(events, "effect", "ui/ding"), static_cast<int>(tins.size()));
        EXPECT_EQ(f.field("pan"), Json::array());
        EXPECT_TRUE(f.object("Next")["active"].get<bool>());
    }
}

TEST(BakingDrop, TheOvenTakesTheTinByDrawnBoundsOnAMovedFrame) {
    struct Case {
        float x;     // where the tin's centre is carried to
        bool taken;  // its picture overlaps the oven's picture
    };
    // The tin's picture is 2.8 wide and its collider 2.6; the oven's picture
    // starts at x = 0. At -1.35 only the pictures overlap.
    for (const Case c : {Case{-1.35f, true}, Case{-1.5f, false}, Case{-6, false}}) {
        SCOPED_TRACE(c.x);
        BakingFixture f;
        f.enterScene();
        f.tap("Oven Closed");
        const std::string tin = f.firstTin();
        // The last argument keeps the pointer down at the end of the drag, so the next check sees
        // what the move alone has done.
        f.driver.drag("#" + tin, Json::array({c.x, -0.99}), 20, false);
        EXPECT_EQ(f.field("selectedItem").is_null(), c.taken);
        // Held still, nothing is tested again.
        f.step(20);
        f.driver.pointer("up");
        // Long enough for a taken tin to finish its slide, since `doorclose` is set only when it
        // is inside.
        f.step(62);
        EXPECT_EQ(f.field("doorclose").get<bool>(), c.taken);
        if (!c.taken) {
            // A refused tin is back where it started, with its layer, animation and `putPan`
            // restored, so that the child can try again.
            expectAt(f.object(tin)["position"], -3.42f, -0.99f);
            EXPECT_EQ(f.object(tin)["layer"], "Default_Layer");
            EXPECT_EQ(f.object(tin)["animator"], true);
            EXPECT_FALSE(f.object("Oven Arrow")["active"].get<bool>());
            EXPECT_TRUE(f.field("putPan").get<bool>());
        }
    }
}

TEST(BakingDrop, AHeldTinOverTheOvenWaitsForAMove) {
    BakingFixture f;
    f.enterScene();
    f.tap("Oven Closed");
    const std::string tin = f.firstTin();
    f.driver.pointer("down", "#" + tin);
    // Frames pass but the pointer does not move: the tin stays selected and the oven does not take
    // it.
    f.step(30);  // held still where it was picked up
    EXPECT_FALSE(f.field("selectedItem").is_null());
    EXPECT_FALSE(f.field("doorclose").get<bool>());
    f.driver.pointer("up");
    // No frames are stepped after the release, so the tin has to return at once and not by a slow
    // slide.
    expectAt(f.object(tin)["position"], -3.42f, -0.99f);
}

TEST(BakingDrop, ATinSlidingIntoTheOvenCannotBeGrabbed) {
    BakingFixture f;
    f.enterScene();
    f.tap("Oven Closed");
    const std::string tin = f.firstTin();
    f.driver.drag("#" + tin, "#Oven", 30);
    // Grab at it while it slides in, and drag it away again.
    for (int i = 0; i < 3; ++i) {
        // Each drag starts on the tin's current position, part of the way in. An empty
        // `selectedItem` shows that the press was ignored.
        f.driver.drag("#" + tin, Json::array({-6, -1}), 4);
        EXPECT_TRUE(f.field("selectedItem").is_null());
    }
    // Tapping the open door before the tin is inside closes nothing.
    f.tap("Oven Open");
    EXPECT_TRUE(f.object("Oven Open")["active"].get<bool>());
    f.step(62);
    // The tin ends exactly at the point inside, so the grabs have not bent or restarted its slide.
    expectAt(f.object(tin)["position"], 2.36f, -0.34f);
    EXPECT_TRUE(f.field("doorclose").get<bool>());
    EXPECT_FALSE(f.field("stop").get<bool>());
}

TEST(BakingDrop, ReleasesOffTheOvenSnapBack) {
    // Three ways to miss: a world point away from the oven, a screen point 30 pixels beyond the
    // left edge, and the tin's own resting place.
    for (const Json& at :
         {Json::array({-6, 3}), Json{{"screen", {-30, 700}}}, Json::array({-3.42, -0.99})}) {
        SCOPED_TRACE(at.dump());
        BakingFixture f;
        f.enterScene();
        f.tap("Oven Closed");
        const std::string tin = f.firstTin();
        f.sounds();
        f.driver.drag("#" + tin, at, 12);
        expectAt(f.object(tin)["position"], -3.42f, -0.99f);
        EXPECT_EQ(f.object(tin)["layer"], "Default_Layer");
        // The tin's pictures are separate child objects, so a child has to come back to the
        // default layer together with its parent.
        EXPECT_EQ(f.object(tin + "/Baked")["layer"], "Default_Layer");
        EXPECT_FALSE(f.object("Oven Arrow")["active"].get<bool>());
        // The release silences the sound that loops during a drag, and does so once.
        EXPECT_EQ(countSounds(f.sounds(), "stopLoop"), 1);
        EXPECT_TRUE(f.field("selectedItem").is_null());
        // Still playable.
        f.tinIntoOven();
        EXPECT_TRUE(f.field("doorclose").get<bool>());
    }
}

TEST(BakingTakeOut, TwoTouchesOnTheBakedTinTakeItOutOnce) {
    BakingFixture f;
    f.enterScene();
    f.tap("Oven Closed");
    f.tinIntoOven();
    f.tap("Oven Open");
    f.step(1);
    f.turnDial(30);
    f.step(kBakeFrames + 5);
    f.tap("Oven Closed");
    f.tap("Cake Tin (1)");
    // The second tap follows directly and the third comes ten frames later, while the tin is on
    // its way out. Neither may start another removal.
    f.tap("Cake Tin (1)");
    f.step(10);
    f.tap("Cake Tin (1)");
    // 120 frames for the two legs out and 65 for the next tin to slide in.
    f.step(2 * 60 + 65);
    // The scene starts with three tins. One removal leaves two; a removal counted twice would
    // leave one and skip "Cake Tin (2)".
    EXPECT_EQ(f.field("pan").size(), 2u);
    EXPECT_EQ(f.firstTin(), "Cake Tin (2)");
    expectAt(f.object("Cake Tin (2)")["position"], -3.42f, -0.99f);
    EXPECT_TRUE(f.field("putPan").get<bool>());
    EXPECT_FALSE(f.field("panCooked").get<bool>());
    EXPECT_FALSE(f.field("stop").get<bool>());
    // The touch on the next tin picks it up, it is not taken out.
    f.driver.pointer("down", "#Cake Tin (2)");
    EXPECT_EQ(f.field("selectedItem")["name"], "Cake Tin (2)");
    f.driver.pointer("up");
}

TEST(BakingBake, TheCakeFadesTwiceWhileTheDialWindsBack) {
    BakingFixture f;
    f.enterScene();
    f.tap("Oven Closed");
    f.tinIntoOven();
    f.tap("Oven Open");
    f.step(1);
    f.sounds();
    f.turnDial(30);
    const std::string tin = "Cake Tin (1)";
    // Each fade takes about 240 frames. The checks fall near frames 120, 238, 358 and 484: the
    // middle and end of the first fade, then the middle and end of the second.
    f.step(120);  // half-way through the first fade
    EXPECT_GT(cakeAlpha(f, tin, 0), 0.05f);
    EXPECT_LT(cakeAlpha(f, tin, 0), 0.95f);
    // One picture fades in exactly as fast as the other fades out, so the two alphas add up to 1
    // throughout.
    EXPECT_NEAR(cakeAlpha(f, tin, 0) + cakeAlpha(f, tin, 1), 1, 1e-3f);
    EXPECT_FLOAT_EQ(cakeAlpha(f, tin, 2), 0);
    f.step(118);  // the end of the first
    // Two frames short of the end, the alphas are only close to their final values, hence the
    // tolerance.
    EXPECT_NEAR(cakeAlpha(f, tin, 0), 0, 0.01f);
    EXPECT_NEAR(cakeAlpha(f, tin, 1), 1, 0.01f);
    EXPECT_FLOAT_EQ(cakeAlpha(f, tin, 2), 0);
    f.step(120);
    EXPECT_GT(cakeAlpha(f, tin, 2), 0.05f);
    EXPECT_LT(cakeAlpha(f, tin, 2), 0.95f);
    EXPECT_NEAR(cakeAlpha(f, tin, 1) + cakeAlpha(f, tin, 2), 1, 1e-3f);
    EXPECT_FLOAT_EQ(cakeAlpha(f, tin, 0), 0);
    // The exact values hold here because both fades are over, four frames past the 480 that they
    // need.
    f.step(126);
    EXPECT_FLOAT_EQ(cakeAlpha(f, tin, 1), 0);
    EXPECT_FLOAT_EQ(cakeAlpha(f, tin, 2), 1);
    // Baked at 8 s; the bell only at 15 s.
    EXPECT_EQ(countSounds(f.sounds(), "effect", "ui/ding"), 0);
    // The waits above add up to 484 frames, so this one stops at 896, four before the bell is due
    // at 900. The next eight frames carry the test past it.
    f.step(kBakeFrames - 484 - 4);
    EXPECT_EQ(countSounds(f.sounds(), "effect", "ui/ding"), 0);
    EXPECT_FALSE(f.field("doorOpened2").get<bool>());
    EXPECT_FALSE(f.object("Door Hand")["active"].get<bool>());
    f.step(8);
    const Json end = f.sounds();
    EXPECT_EQ(countSounds(end, "effect", "ui/ding"), 1);
    // The oven's hum is a loop and must end with the bell.
    EXPECT_EQ(countSounds(end, "stopLoop"), 1);
    EXPECT_TRUE(f.field("doorOpened2").get<bool>());
    EXPECT_TRUE(f.object("Door Hand")["active"].get<bool>());
}

TEST(BakingBake, TheDoorDoesNothingWhileTheOvenRuns) {
    BakingFixture f;
    f.enterScene();
    f.tap("Oven Closed");
    f.tinIntoOven();
    f.tap("Oven Open");
    f.step(1);
    f.turnDial(30);
    // Ten rounds of taps spread over the first 300 frames and more of the bake, on both the door
    // and the tin behind it.
    for (int i = 0; i < 10; ++i) {
        f.tap("Oven Closed");
        f.tap("Cake Tin (1)");
        f.step(30);
    }
    EXPECT_TRUE(f.object("Oven Closed")["active"].get<bool>());
    EXPECT_TRUE(f.field("selectedItem").is_null());
    // A full bake length on top of the frames already spent, so the bell has surely rung. The same
    // tap that was ignored before now opens the door.
    f.step(kBakeFrames);
    f.tap("Oven Closed");
    EXPECT_TRUE(f.field("panCooked").get<bool>());
}

TEST(BakingHints, TheHandShowsTheTinToCarryAndTheBakedTinToTakeOut) {
    BakingFixture f;
    f.enterScene();
    // At first only the door is worth touching, so the hand at the tin stays hidden until the door
    // is open.
    EXPECT_TRUE(f.shown("Door Hand"));
    EXPECT_FALSE(f.shown("Hint Hand"));
    f.tap("Oven Closed");
    EXPECT_TRUE(f.shown("Hint Hand"));
    EXPECT_TRUE(f.shown("Oven Glow"));
    EXPECT_EQ(f.object("Oven Glow")["position"], f.object("Oven Point")["position"]);
    EXPECT_NEAR(f.position("Hint Hand").x, f.position("Cake Tin (1)").x, 0.01f);
    f.down("#Cake Tin (1)");
    EXPECT_FALSE(f.shown("Hint Hand"));
    // Once the tin is held, the hand has done its work, but the glow stays to mark where to carry
    // it.
    EXPECT_TRUE(f.shown("Oven Glow"));
    f.moveTo("#Oven");
    f.up();
    // Both hints are gone as soon as the oven has the tin, even while it is still sliding in.
    EXPECT_FALSE(f.shown("Hint Hand"));
    EXPECT_FALSE(f.shown("Oven Glow"));
    f.step(62);
    EXPECT_TRUE(f.shown("Open Door Hand"));
    f.tap("Oven Open");
    EXPECT_TRUE(f.shown("Dial Arrow"));
    f.turnDial(30);
    f.step(2);
    EXPECT_FALSE(f.shown("Dial Arrow"));
    f.step(kBakeFrames);
    EXPECT_TRUE(f.shown("Door Hand"));
    f.tap("Oven Closed");
    EXPECT_TRUE(f.shown("Hint Hand"));
    // The hand returns for the baked tin without the glow, because this tin is tapped and not
    // carried to the oven.
    EXPECT_FALSE(f.shown("Oven Glow"));
    f.tap("Cake Tin (1)");
    f.step(2);
    EXPECT_FALSE(f.shown("Hint Hand"));
    // The dial's hint stays away while the next tin comes.
    f.step(2 * 60 + 65);
    EXPECT_FALSE(f.shown("Dial Arrow"));
    // The door is still open from the last removal, so the hints go straight to the next tin, with
    // no door hand in between.
    EXPECT_TRUE(f.shown("Hint Hand"));
    EXPECT_NEAR(f.position("Hint Hand").x, f.position("Cake Tin (2)").x, 0.01f);
}

}  // namespace
}  // namespace baking_test
