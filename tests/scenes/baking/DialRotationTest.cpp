// The timer dial through the pointer: clockwise only, mark to mark, the
// wind-back by the angle it was let go at, no bake without a time, the end
// stop, and a fresh dial behaviour for every bake.
#include <gtest/gtest.h>

#include <cmath>

#include "scenes/baking/DialRotation.h"
#include "tests/scenes/baking/BakingFixture.h"

namespace baking_test {
namespace {

/// The scene with the first tin in the oven and the door shut: the dial armed.
void armDial(BakingFixture& f) {
    f.enterScene();
    f.tap("Oven Closed");
    f.tinIntoOven();
    f.tap("Oven Open");
    f.step(1);
}

float dialAngle(BakingFixture& f) {
    return f.object("Dial")["rotation"].get<float>();
}

/// The signed distance of an angle from 0, in (-180, 180].
float fromStart(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d > 180)
        d -= 360;
    return d;
}

TEST(DialMarks, AClockwiseTurnSnapsToTheNextMark) {
    struct Case {
        int zRot;
        float ang;
        bool endStop;
    };
    const Case cases[] = {{359, -60, false},  {301, -60, false}, {299, -120, false},
                          {241, -120, false}, {239, 180, false}, {181, 180, false},
                          {179, 120, false},  {121, 120, false}, {119, 60, false},
                          {61, 60, false},    {59, 0, true},     {1, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zRot);
        bool endStop = false;
        EXPECT_FLOAT_EQ(scenes::dialMarkAfter(c.zRot, 12.5f, endStop), c.ang);
        EXPECT_EQ(endStop, c.endStop);
    }
    for (int mark : {0, 60, 120, 180, 240, 300, 360}) {
        bool endStop = true;
        EXPECT_FLOAT_EQ(scenes::dialMarkAfter(mark, 12.5f, endStop), 12.5f) << mark;
        EXPECT_FALSE(endStop);
    }
}

TEST(DialTurn, LetGoAtEachMarkItWindsBackByThatAngleIn15Seconds) {
    struct Case {
        float turn;   // degrees the finger turns clockwise
        float shown;  // the dial's angle when let go
    };
    // One mark after another, and a finger just past a mark (the dial follows it there).
    const Case cases[] = {{30, 300}, {90, 240}, {150, 180}, {210, 120}, {270, 60}, {64, 296}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.turn);
        BakingFixture f;
        armDial(f);
        f.sounds();
        f.turnDial(c.turn, false);
        EXPECT_NEAR(dialAngle(f), c.shown, 0.01f);
        f.driver.pointer("up");
        EXPECT_EQ(countSounds(f.sounds(), "loop", "loops/hum"), 1);
        EXPECT_FALSE(f.object("Dial")["colliderEnabled"].get<bool>());
        // Half-way it is between where it was let go and the start.
        f.step(kBakeFrames / 2);
        const float half = fromStart(dialAngle(f));
        const float from = fromStart(c.shown);
        EXPECT_GT(std::abs(half), 1);
        EXPECT_LT(std::abs(half), std::abs(from) - 1);
        EXPECT_EQ(half > 0, from > 0);
        EXPECT_EQ(f.dialTimers(), 1);
        f.step(kBakeFrames / 2 + 2);
        EXPECT_NEAR(fromStart(dialAngle(f)), 0, 1e-3f);
        EXPECT_EQ(f.dialTimers(), 0);
        EXPECT_EQ(countSounds(f.sounds(), "effect", "ui/ding"), 1);
    }
}

TEST(DialTurn, TurnsOnlyClockwise) {
    BakingFixture f;
    armDial(f);
    f.turnDial(-90, false);  // anticlockwise
    EXPECT_NEAR(dialAngle(f), 0, 1e-3f);
    f.driver.pointer("up");
    // The pointer's own angle was kept, so that release still bakes; the dial
    // has nothing to wind back and stays at its start.
    f.step(kBakeFrames + 2);
    EXPECT_NEAR(fromStart(dialAngle(f)), 0, 1e-3f);
    EXPECT_TRUE(f.field("doorOpened2").get<bool>());
}

TEST(DialTurn, BackAtTheStartAfterAnAnticlockwiseTurnBeforeTheRelease) {
    BakingFixture f;
    armDial(f);
    f.turnDial(90, false);  // to 240
    EXPECT_NEAR(dialAngle(f), 240, 0.01f);
    // The finger goes back anticlockwise; the dial stays on its mark.
    for (int a = 0; a <= 60; a += 4)
        f.driver.pointer("move", Json::array({5.38 + 0.45 * std::cos(a * 0.0174533),
                                              0.4 + 0.45 * std::sin(a * 0.0174533)}));
    EXPECT_NEAR(dialAngle(f), 240, 0.01f);
    f.driver.pointer("up");
    f.step(kBakeFrames + 2);
    EXPECT_NEAR(fromStart(dialAngle(f)), 0, 1e-3f);
}

TEST(DialTurn, APressAndReleaseAtTheStartBakesNothing) {
    BakingFixture f;
    armDial(f);
    f.sounds();
    f.driver.pointer("down", Json::array({5.38, 0.85}));
    f.step(10);
    f.driver.pointer("up");
    f.step(5);
    EXPECT_EQ(countSounds(f.sounds(), "loop"), 0);
    EXPECT_FLOAT_EQ(cakeAlpha(f, "Cake Tin (1)", 0), 1);
    // Still armed: the dial can be set now.
    EXPECT_TRUE(f.object("Dial")["colliderEnabled"].get<bool>());
    EXPECT_TRUE(f.object("Dial Arrow")["active"].get<bool>());
    f.turnDial(30);
    EXPECT_EQ(countSounds(f.sounds(), "loop", "loops/hum"), 1);
}

TEST(DialTurn, OnlyAPressOnTheDialTurnsIt) {
    BakingFixture f;
    armDial(f);
    // Pressed beside it and swept across it.
    f.driver.pointer("down", Json::array({7.5, 3.5}));
    for (float x = 7.5f; x > 4.0f; x -= 0.25f)
        f.driver.pointer("move", Json::array({x, 0.9}));
    f.driver.pointer("up");
    EXPECT_NEAR(dialAngle(f), 0, 1e-3f);
    EXPECT_TRUE(f.object("Dial")["colliderEnabled"].get<bool>());
}

TEST(DialEndStop, AllTheWayRoundBakesAndTheSceneGoesOn) {
    BakingFixture f;
    armDial(f);
    f.sounds();
    f.turnDial(340, false);
    EXPECT_EQ(f.dialField("rot"), 1);
    EXPECT_NEAR(fromStart(dialAngle(f)), 0, 1e-3f);
    EXPECT_FALSE(f.object("Dial")["colliderEnabled"].get<bool>());
    // Turning on does nothing until the finger lets go.
    for (int a = 90 - 340; a >= 90 - 420; a -= 4)
        f.driver.pointer("move", Json::array({5.38 + 0.45 * std::cos(a * 0.0174533),
                                              0.4 + 0.45 * std::sin(a * 0.0174533)}));
    EXPECT_NEAR(fromStart(dialAngle(f)), 0, 1e-3f);
    f.driver.pointer("up");
    // A full turn: the longest bake, the dial winding back all the way round.
    EXPECT_EQ(countSounds(f.sounds(), "loop", "loops/hum"), 1);
    f.step(kBakeFrames / 2);
    EXPECT_GT(std::abs(fromStart(dialAngle(f))), 45);
    f.step(kBakeFrames / 2 + 2);
    EXPECT_NEAR(fromStart(dialAngle(f)), 0, 1e-3f);
    EXPECT_TRUE(f.field("doorOpened2").get<bool>());
    f.tap("Oven Closed");
    f.tap("Cake Tin (1)");
    f.step(2 * 60 + 65);
    EXPECT_EQ(f.firstTin(), "Cake Tin (2)");
}

TEST(DialTimer, AFreshOneForEveryBakeAndNoneBetween) {
    BakingFixture f;
    armDial(f);
    for (int tin = 0; tin < 3; ++tin) {
        SCOPED_TRACE(tin);
        if (tin > 0) {
            EXPECT_EQ(f.dialTimers(), 0);
            f.tinIntoOven();
            f.tap("Oven Open");
            f.step(1);
        }
        EXPECT_EQ(f.dialTimers(), 1);
        EXPECT_EQ(f.dialField("rot"), 0);
        EXPECT_FLOAT_EQ(f.dialField("ang").get<float>(), 0);
        f.turnDial(30.0f + 60.0f * static_cast<float>(tin));
        f.step(kBakeFrames + 2);
        EXPECT_EQ(f.dialTimers(), 0);
        EXPECT_NEAR(fromStart(dialAngle(f)), 0, 1e-3f);
        f.tap("Oven Closed");
        f.tap(f.firstTin());
        f.step(2 * 60 + 65);
    }
    EXPECT_TRUE(f.object("Next")["active"].get<bool>());
}

}  // namespace
}  // namespace baking_test
