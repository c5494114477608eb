// A rotary drag: the pointer's angle about an object's centre on screen, on
// any screen shape, and the knob of the engine's test scene turned along arcs.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/automation/Driver.h"
#include "engine/input/RotaryDrag.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/TestEngine.h"

namespace rotary_drag_test {
namespace {

using nlohmann::json;
using testing_support::TestEngine;

// Checks the angle arithmetic behind turning a knob, from the bottom up. First come signed
// shortest turns between two angles, then the pointer's angle about an object on several screen
// shapes, then a grip that keeps the offset at which it was taken. Last, automation commands drag
// the knob of a loaded scene along arcs, where small turns must add up past half a round.
TEST(RotaryDrag, TheShortestTurnIsSignedAndNeverPassesHalfARound) {
    struct Case {
        float from, to, turn;
    };
    // Results lie above -180 and up to 180. From 350 to 10 is 20, not -340; an exact half turn
    // reads as +180 whichever way it is written; and -90 to 300 is 390 less a full round, so 30.
    const Case cases[] = {{0, 30, 30},    {30, 0, -30},   {350, 10, 20}, {10, 350, -20},
                          {0, 180, 180},  {0, -180, 180}, {0, 540, 180}, {-90, 300, 30},
                          {720, 719, -1}, {0, 0, 0}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(engine::shortestTurn(c.from, c.to), c.turn) << c.from << " -> " << c.to;
}

TEST(RotaryDrag, ThePointerAngleIsMeasuredAboutTheCentreOnEveryScreenShape) {
    // The first pair names the element type, which lets the other two be bare lists. The shapes
    // run from 4:3 to wider than 16:9.
    for (const auto& [w, h] : {std::pair{1280, 720}, {2340, 1080}, {2048, 1536}}) {
        TestEngine t({.width = w, .height = h});
        engine::GameObject& dial = t->world().create("Dial");
        dial.localPosition = {2, -1, 0};
        const engine::Camera& cam = t->camera();
        auto screen = [&](float x, float y) { return cam.worldToScreen({x, y}); };
        EXPECT_NEAR(engine::pointerAngleAbout(cam, dial, screen(3, -1)), 0, 1e-3);
        EXPECT_NEAR(engine::pointerAngleAbout(cam, dial, screen(2, 0)), 90, 1e-3);
        EXPECT_NEAR(engine::pointerAngleAbout(cam, dial, screen(1, -1)), 180, 1e-3);
        // Two units below the dial, where the other points are nearer: distance must not change
        // the angle.
        EXPECT_NEAR(engine::pointerAngleAbout(cam, dial, screen(2, -3)), -90, 1e-3);
        // One right and one up. This is the point that would drift from 45 if width and height
        // were scaled differently.
        EXPECT_NEAR(engine::pointerAngleAbout(cam, dial, screen(3, 0)), 45, 1e-3) << w << "x" << h;
    }
}

TEST(RotaryDrag, AGripKeepsWhereThePointerTookHold) {
    TestEngine t;
    engine::GameObject& knob = t->world().create("Knob");
    knob.localRotation = 30;
    const engine::Camera& cam = t->camera();
    engine::RotaryDrag grip;
    grip.grab(cam, knob, cam.worldToScreen({0, 1}));  // held at twelve o'clock
    // The pointer is at 90 and the knob at 30, so the grip keeps the difference, 60. At (1, 0) the
    // pointer's angle is 0, and 0 - 60 gives -60.
    EXPECT_NEAR(grip.baseAngle, 60, 1e-3);
    EXPECT_NEAR(grip.follow(cam, knob, cam.worldToScreen({1, 0})), -60, 1e-3)
        << "a quarter clockwise turns it from 30 to -60";
    // follow only returns the angle; turning the knob is left to the caller.
    EXPECT_NEAR(engine::axisAngle(knob), 30, 1e-3);
}

TEST(RotaryDrag, TheTestScenesKnobFollowsThePointerRoundItsCentre) {
    TestEngine t;
    std::string error;
    ASSERT_TRUE(t->scenes().loadNow(t.engine(), "Engine Test Scene", &error)) << error;
    t.step(1);
    engine::automation::Driver driver(t.engine());
    const json centre = driver.value("#Knob.position");
    const float cx = centre[0].get<float>(), cy = centre[1].get<float>(), r = 0.5f;
    auto onArc = [&](float degrees) {
        // Degrees to radians for cos and sin.
        const float a = degrees / 57.29578f;
        return json::array({cx + r * std::cos(a), cy + r * std::sin(a)});
    };
    // Three quarters clockwise from three o'clock, in small steps, then back a quarter.
    driver.pointer("down", onArc(0));
    // Small steps matter: a single jump from 0 to -270 would be read as its shortest turn, +90.
    for (int deg = -10; deg >= -270; deg -= 10)
        driver.pointer("move", onArc(static_cast<float>(deg)));
    EXPECT_EQ(driver.value("Knob.held"), true);
    // The running turn is not wrapped, so it can pass -180, while the rotation below reads within
    // one round.
    EXPECT_NEAR(driver.value("Knob.turned").get<float>(), -270, 0.5);
    EXPECT_NEAR(driver.value("#Knob.rotation").get<float>(), 90, 0.5)
        << "-270 is 90 round the clock";
    for (int deg = -260; deg <= -180; deg += 10)
        driver.pointer("move", onArc(static_cast<float>(deg)));
    // Nine steps back of 10 degrees each: -270 + 90 = -180.
    EXPECT_NEAR(driver.value("Knob.turned").get<float>(), -180, 0.5);
    driver.pointer("up");
    EXPECT_EQ(driver.value("Knob.held"), false);
}

}  // namespace
}  // namespace rotary_drag_test
