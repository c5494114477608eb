// The walk-in, walking the aisle with the two navigation buttons, and the
// buttons hidden while something is put away.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "tests/scenes/market/MarketFixture.h"

namespace market_test {
namespace {

constexpr float kStep = 4.0f * kFrame;  // the authored speed, one frame

// Follows the start through its stages: during the walk-in and the slide of the list, touches and
// the front button stay locked, and both open together at the end.
TEST(MarketStart, WalksInThenSlidesTheListInThenTakesTouches) {
    for (bool online : {true, false}) {
        SCOPED_TRACE(online);
        MarketFixture f({.online = online});
        const Json state = f.driver.state();
        EXPECT_FLOAT_EQ(state["aspect"].get<float>(), 1.7708334f);
        EXPECT_EQ(f.value("GameManager.showAds"), online);
        EXPECT_TRUE(f.field("stop").get<bool>());
        // The four counters start nine apart, at 23, 32, 41 and 50, so each needs its own expected
        // value.
        for (const char* counter :
             {"highestOrder", "highestOrder1", "highestOrder2", "highestOrder3"})
            EXPECT_EQ(f.field(counter), Json(std::string(counter) == "highestOrder"    ? 23
                                             : std::string(counter) == "highestOrder1" ? 32
                                             : std::string(counter) == "highestOrder2" ? 41
                                                                                       : 50));
        EXPECT_EQ(f.field("fruitName"), "");
        EXPECT_TRUE(f.object("Chef")["animator"].get<bool>());
        EXPECT_TRUE(f.object("BackWheel")["animator"].get<bool>());
        EXPECT_FALSE(f.walker("pressFront").get<bool>());

        // 185 frames are a little over 3 seconds at 60 frames a second, so the chef has arrived
        // and the animators are off.
        f.step(185);  // past the 3 s walk-in
        EXPECT_NEAR(f.x("Chef"), -10.5f, 1e-4f);
        EXPECT_FALSE(f.object("Chef")["animator"].get<bool>());
        EXPECT_FALSE(f.object("FrontWheel")["animator"].get<bool>());
        EXPECT_TRUE(f.field("stop").get<bool>()) << "the list is still sliding in";
        EXPECT_FALSE(f.walker("pressFront").get<bool>());

        // Brings the total to 243 frames, just past the 3 seconds of walking and 1 second of
        // sliding.
        f.step(58);  // the 1 s slide
        const Json list = f.object("Shopping List")["localPosition"];
        EXPECT_NEAR(list[0].get<float>(), 0.0f, 1e-3f);
        EXPECT_NEAR(list[1].get<float>(), -302.0f, 1e-3f);
        EXPECT_TRUE(f.walker("pressFront").get<bool>());
        EXPECT_FALSE(f.field("stop").get<bool>());
    }
}

TEST(MarketStart, MultiTouchIsSwitchedOff) {
    MarketFixture f;
    // Turned on by hand and the scene loaded again, so that the check below shows the scene itself
    // switching it off.
    f.t->input().multiTouch = true;  // as the main menu leaves it
    ASSERT_TRUE(f.driver.load(kScene)["ok"].get<bool>());
    f.step(1);
    EXPECT_FALSE(f.driver.state()["multiTouch"].get<bool>());
}

TEST(MarketStart, APressDuringTheWalkInOnlyRecordsWhereTheChefWas) {
    // Without a later press the first step starts from the recorded point, so
    // the chef jumps back; a press after the intro records the positions again.
    for (bool pressAfterIntro : {false, true}) {
        SCOPED_TRACE(pressAfterIntro);
        MarketFixture f;
        // One second into the walk-in, so the chef is still short of where he will stop.
        f.step(60);
        const float chefBefore = f.x("Chef");
        f.down("#Flour");
        // The press is noticed but takes nothing: its place is stored and no item is selected.
        EXPECT_TRUE(f.field("selectedItem").is_null());
        EXPECT_NEAR(f.field("location")[0].get<float>(), f.x("Flour"), 0.05f);
        EXPECT_FALSE(f.walker("isPressed").get<bool>());
        EXPECT_NEAR(f.walker("characterPosition")[0].get<float>(), chefBefore, 1e-4f);
        f.up();
        f.finishIntro();
        if (pressAfterIntro) {
            // A point away from both buttons. The press moves nothing, but it records the chef's
            // position afresh.
            f.down(Json::array({-4.0, -4.4}));
            f.up();
        }
        // With the extra press the walk begins at the end of the intro, -10.5; without it, at the
        // point recorded one second in.
        const float from = pressAfterIntro ? -10.5f : chefBefore;
        f.down("#Front");
        // Pressing already runs one frame, so the chef is one step along before any further frame
        // is stepped.
        EXPECT_NEAR(f.x("Chef"), from + kStep, 1e-4f);
        f.up();
    }
}

TEST(MarketStart, FrontWorksDuringTheIntroOnlyOnALaterVisit) {
    for (bool earlier : {false, true}) {
        SCOPED_TRACE(earlier);
        MarketFixture f({.pressFrontFromEarlierVisit = earlier});
        f.step(30);
        const float chefBefore = f.x("Chef");
        f.down("#Front");
        // The frame of the press and these ten make 11 steps, counted below from -10.5 and not
        // from where the chef was when the button was pressed.
        f.step(10);
        EXPECT_EQ(f.walker("isPressed"), earlier);
        const float recorded = f.walker("characterPosition")[0].get<float>();
        if (earlier)
            EXPECT_NEAR(recorded, -10.5f + 11 * kStep, 1e-3f);
        else
            EXPECT_NEAR(recorded, chefBefore, 1e-4f) << "only the press itself recorded";
        f.up();
        EXPECT_FALSE(f.walker("isPressed").get<bool>());
    }
}

TEST(MarketWalk, APressOffTheButtonsNeverStartsAHold) {
    MarketFixture f;
    f.finishIntro();
    f.down(Json::array({-4.0, -4.4}));
    EXPECT_FALSE(f.walker("isPressed").get<bool>());
    // A press on empty ground is still recorded as a place, though it doesn't begin a hold.
    EXPECT_NEAR(f.walker("location")[0].get<float>(), -4.0f, 1e-3f);
    // The finger slides onto the button while still down. Only a press that starts on a button may
    // move the chef, so twenty frames change nothing.
    f.moveTo("#Front");
    f.step(20);
    EXPECT_NEAR(f.x("Chef"), -10.5f, 1e-4f);
    EXPECT_FALSE(f.walker("isPressed").get<bool>());
    f.up();
}

TEST(MarketWalk, SlidingOffAHeldButtonPausesTheWalkUntilItComesBack) {
    MarketFixture f;
    f.finishIntro();
    f.down("#Front");
    // 30 steps in all, as the press itself ran the first one.
    f.step(29);
    const float walked = f.x("Chef");
    EXPECT_NEAR(walked, -10.5f + 30 * kStep, 1e-3f);
    EXPECT_TRUE(f.object("Chef")["animator"].get<bool>());
    EXPECT_EQ(f.object("BackWheel")["animatorState"], "wheelAnimation");

    f.moveTo(Json::array({-4.0, -4.4}));
    f.step(20);
    EXPECT_FLOAT_EQ(f.x("Chef"), walked);
    // The hold outlasts the slide off the button. That is why coming back to it resumes the walk
    // without a new press.
    EXPECT_TRUE(f.walker("isPressed").get<bool>());

    f.moveTo("#Front");
    // Moving the finger back runs one frame, which is worth one step.
    EXPECT_NEAR(f.x("Chef"), walked + kStep, 1e-3f);
    // Letting go ends the hold and stops the chef and the wheels.
    f.up();
    EXPECT_FALSE(f.walker("isPressed").get<bool>());
    EXPECT_FALSE(f.walker("doOnce").get<bool>());
    EXPECT_FALSE(f.object("Chef")["animator"].get<bool>());
    EXPECT_FALSE(f.object("BackWheel")["animator"].get<bool>());
    EXPECT_TRUE(f.walker("pressBack").get<bool>()) << "walking left is possible now";
    // The flour, next on the list, is on screen: neither button needs to invite.
    EXPECT_FALSE(f.object("Front")["animator"].get<bool>());
    EXPECT_FALSE(f.object("Back")["animator"].get<bool>());
}

TEST(MarketWalk, TheCameraFollowsRightOnlyFromItsLeftLimit) {
    MarketFixture f;
    f.finishIntro();
    f.down("#Front");
    // After 20 steps the chef is at about -9.2, still left of the camera's limit at -8, so the
    // camera hasn't moved.
    f.step(19);
    EXPECT_FLOAT_EQ(f.x("Main Camera"), -8.0f);
    EXPECT_NEAR(f.x("Chef"), -10.5f + 20 * kStep, 1e-3f);
    f.step(60);  // past x = -8: both move
    // Once the chef has passed -8 the two travel together, at most about one step apart.
    EXPECT_NEAR(f.x("Main Camera") - f.x("Chef"), 0.0f, kStep + 1e-3f);
    // The camera object in the scene and the engine's own camera must agree, or the picture
    // wouldn't follow the walk.
    EXPECT_NEAR(f.t->camera().position.x, f.x("Main Camera"), 1e-4f);
    f.up();
}

TEST(MarketWalk, EachEndStopsTheWalkAndTurnsOnlyTheOtherButtonBackOn) {
    MarketFixture f;
    f.finishIntro();
    f.down("#Front");
    // Held until the script itself switches walking right off, which happens at the end of the
    // aisle.
    ASSERT_TRUE(f.driver.until("CamraController.pressFront", false, 900)["ok"].get<bool>());
    EXPECT_FLOAT_EQ(f.x("Chef"), 8.0f);
    // The camera set off one partial step after the chef passed its left limit.
    EXPECT_NEAR(f.x("Main Camera"), 8.0f, kStep);
    EXPECT_TRUE(f.walker("pressBack").get<bool>());
    EXPECT_FALSE(f.object("Chef")["animator"].get<bool>()) << "stops at once, still held";
    EXPECT_FALSE(f.object("FrontWheel")["animator"].get<bool>());
    // The button is still held during these frames, and the chef must not creep past the end.
    f.step(10);
    EXPECT_FLOAT_EQ(f.x("Chef"), 8.0f);
    f.up();
    EXPECT_FALSE(f.object("Front")["animator"].get<bool>());
    // The flour is next on the list and now lies behind, so the back button invites.
    EXPECT_TRUE(f.object("Back")["animator"].get<bool>());

    f.down("#Back");
    f.step(5);
    EXPECT_EQ(f.object("BackWheel")["animatorState"], "reverseWheelAnimation");
    EXPECT_LT(f.x("Main Camera"), 8.0f) << "the camera follows every left step";
    ASSERT_TRUE(f.driver.until("CamraController.pressBack", false, 900)["ok"].get<bool>());
    // Walking left ends where the intro left the chef, and the camera is back at its left limit.
    EXPECT_NEAR(f.x("Chef"), -10.5f, 1e-4f);
    EXPECT_FLOAT_EQ(f.x("Main Camera"), -8.0f);
    EXPECT_TRUE(f.walker("pressFront").get<bool>());
    f.up();
    EXPECT_FALSE(f.object("Back")["animator"].get<bool>()) << "the start of the aisle: never";
    EXPECT_FALSE(f.object("Front")["animator"].get<bool>()) << "the flour is on screen again";
}

TEST(MarketWalk, OnlyTheButtonTowardsTheNextGoodsInvites) {
    MarketFixture f;
    f.finishIntro();
    // Puts the eight goods of the shelf away first, so that what is left to take lies to the right
    // only.
    for (const char* good :
         {"Flour", "Sugar", "Eggs", "Milk", "Butter", "Baking Powder", "Vanilla", "Chocolate"})
        f.putInCart(good);
    f.step(2);
    // The shelf is done; the bags wait at the far end, off screen to the right.
    EXPECT_TRUE(f.shown("Front"));
    EXPECT_TRUE(f.object("Front")["animator"].get<bool>()) << "towards the bags";
    EXPECT_FALSE(f.object("Back")["animator"].get<bool>());

    f.down("#Front");
    f.step(60);
    f.up();
    f.step(2);
    // Walking left is possible here, yet the button doesn't invite: being usable and inviting are
    // separate states.
    EXPECT_TRUE(f.walker("pressBack").get<bool>());
    EXPECT_FALSE(f.object("Back")["animator"].get<bool>()) << "nothing left to take behind";
    EXPECT_TRUE(f.object("Front")["animator"].get<bool>());

    // At the far end the bags come into view, so the front button has nothing more to point to.
    f.walkToTheEnd("Front");
    f.step(2);
    EXPECT_FALSE(f.object("Front")["animator"].get<bool>()) << "the bags are on screen";
    EXPECT_FALSE(f.object("Back")["animator"].get<bool>());
}

TEST(MarketWalk, TheCartAndWhatIsInItMoveWithTheChef) {
    MarketFixture f;
    f.finishIntro();
    f.putInCart("Flour");
    // Measured after the flour is in the cart, so that its own move into the cart isn't counted.
    const float flour = f.x("Flour"), cart = f.x("Cart");
    f.down("#Front");
    // With the frame of the press this makes 60 steps, one second of walking. The cart and the
    // flour must shift by that same distance, or the goods would slide out of the cart.
    f.step(59);
    f.up();
    EXPECT_NEAR(f.x("Cart") - cart, 60 * kStep, 1e-3f);
    EXPECT_NEAR(f.x("Flour") - flour, 60 * kStep, 1e-3f);
}

TEST(MarketWalk, TheButtonsAreHiddenAndDeadWhileSomethingIsPutAway) {
    MarketFixture f;
    f.finishIntro();
    // The place on screen is noted while the button is still visible, so the press below can aim
    // at the spot where it was.
    const Json front = f.object("Front")["screen"];
    // Drops the flour without waiting, so the checks below run while it is still being put away.
    f.dragOnto("Flour", "Cart");
    EXPECT_FALSE(f.shown("Back"));
    EXPECT_FALSE(f.shown("Front"));
    f.down(Json{{"screen", front}});
    f.step(10);
    EXPECT_FALSE(f.walker("isPressed").get<bool>());
    EXPECT_NEAR(f.x("Chef"), -10.5f, 1e-4f);
    f.up();
    // Once the flour has settled, both buttons come back.
    f.waitIdle();
    EXPECT_TRUE(f.shown("Back"));
    EXPECT_TRUE(f.shown("Front"));
}

// Hiding the buttons must remember which were already off, or showing them again would bring back
// one that was hidden on purpose.
TEST(MarketWalk, AButtonHiddenBeforeTheFirstHidingStaysHidden) {
    MarketFixture f;
    f.finishIntro();
    // Switched off directly in the world, before anything has been put away.
    f.t->world().findByName("Back")->setActive(false);
    f.putInCart("Flour");
    EXPECT_FALSE(f.shown("Back"));
    EXPECT_TRUE(f.shown("Front"));
    // The record holds the index of the button that was already off; the back button is 0 here.
    EXPECT_EQ(f.field("naviButtonsWhichAreFalse"), Json::array({0}));
    // The second item hides the buttons again and adds another 0, which changes nothing: the back
    // button stays hidden.
    f.putInCart("Sugar");
    EXPECT_FALSE(f.shown("Back"));
    EXPECT_EQ(f.field("naviButtonsWhichAreFalse"), Json::array({0, 0})) << "the record only grows";
}

}  // namespace
}  // namespace market_test
