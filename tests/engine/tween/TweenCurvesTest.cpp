// Single tweens: every easing curve, loops, yoyo plays and their timing over
// long frames.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/tween/Tween.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using testing_support::TestEngine;

namespace tween_curves_test {

struct Curve {
    Ease ease;
    const char* name;
    float quarter, half;  ///< progress at t = 0.25 and t = 0.5
};

const Curve kCurves[] = {
    {Ease::Linear, "Linear", 0.25f, 0.5f},
    {Ease::InQuad, "InQuad", 0.0625f, 0.25f},
    {Ease::OutQuad, "OutQuad", 0.4375f, 0.75f},
    {Ease::InOutQuad, "InOutQuad", 0.125f, 0.5f},
    {Ease::OutCubic, "OutCubic", 0.578125f, 0.875f},
    {Ease::InOutSine, "InOutSine", 0.1464466f, 0.5f},
    {Ease::OutBack, "OutBack", 0.8174097f, 1.0876975f},
    {Ease::OutBounce, "OutBounce", 0.4726563f, 0.765625f},
};

}  // namespace tween_curves_test

using namespace tween_curves_test;

TEST(TweenEasing, EveryCurveStartsAtZeroEndsAtOneAndHasNoJumps) {
    for (const Curve& c : kCurves) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(applyEase(c.ease, 0), 0, 1e-6);
        EXPECT_NEAR(applyEase(c.ease, 1), 1, 1e-6);
        EXPECT_NEAR(applyEase(c.ease, 0.25f), c.quarter, 1e-4);
        EXPECT_NEAR(applyEase(c.ease, 0.5f), c.half, 1e-4);
        // A step of a thousandth never moves more than a few hundredths:
        // no branch of a piecewise curve leaves a gap.
        float prev = applyEase(c.ease, 0);
        for (int i = 1; i <= 1000; ++i) {
            const float v = applyEase(c.ease, static_cast<float>(i) / 1000);
            ASSERT_LT(std::abs(v - prev), 0.02f) << "at t = " << i / 1000.0;
            prev = v;
        }
    }
}

TEST(TweenEasing, ATweenMapsItsTimeThroughItsCurveAndDefaultsToOutQuad) {
    TestEngine t;
    for (const Curve& c : kCurves) {
        SCOPED_TRACE(c.name);
        GameObject& o = t->world().create(std::string("Eased ") + c.name);
        tween::moveLocal(o, {1, 0, 0}, 1.0f).ease(c.ease);
        t.step(15);  // a quarter of a second
        EXPECT_NEAR(o.localPosition.x, c.quarter, 1e-3);
        t.step(15);
        EXPECT_NEAR(o.localPosition.x, c.half, 1e-3);
        t.step(31);
        EXPECT_FLOAT_EQ(o.localPosition.x, 1);
    }
    GameObject& plain = t->world().create("Default");
    tween::moveLocal(plain, {1, 0, 0}, 1.0f);
    t.step(30);
    EXPECT_NEAR(plain.localPosition.x, applyEase(Ease::OutQuad, 0.5f), 1e-3);
}

TEST(TweenLoop, ExtraPlaysRestartFromTheStartAndCompleteOnceAtTheEnd) {
    TestEngine t;
    GameObject& o = t->world().create("Looper");
    int completions = 0;
    auto h = tween::moveLocal(o, {1, 0, 0}, 0.5f).ease(Ease::Linear).loop(2).then([&] {
        ++completions;
    });
    t.step(15);
    EXPECT_NEAR(o.localPosition.x, 0.5f, 1e-3);
    t.step(30);  // 0.75 s: the second play, half way
    EXPECT_NEAR(o.localPosition.x, 0.5f, 1e-3);
    EXPECT_EQ(completions, 0);
    t.step(43);  // just short of three plays
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(h.active());
    t.step(3);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(o.localPosition.x, 1);
    EXPECT_FALSE(h.active());
    t.step(60);
    EXPECT_EQ(completions, 1);
}

TEST(TweenLoop, YoyoPlaysRunBackAndEndWhereTheLastPlayEnds) {
    TestEngine t;
    GameObject& o = t->world().create("Yoyo");
    bool done = false;
    tween::moveLocal(o, {1, 0, 0}, 0.5f).ease(Ease::Linear).loop(1, true).then([&] {
        done = true;
    });
    t.step(30);
    EXPECT_NEAR(o.localPosition.x, 1, 1e-3);
    t.step(15);  // on the way back
    EXPECT_NEAR(o.localPosition.x, 0.5f, 1e-3);
    EXPECT_FALSE(done);
    t.step(16);
    EXPECT_TRUE(done);
    EXPECT_NEAR(o.localPosition.x, 0, 1e-5);
}

TEST(TweenLoop, AnEndlessLoopNeverCompletesAndStopsWhenKilled) {
    TestEngine t;
    GameObject& o = t->world().create("Pulse");
    bool done = false;
    auto h = tween::scale(o, 1.2f, 0.25f).loop(-1, true).then([&] { done = true; });
    t.step(600);
    EXPECT_FALSE(done);
    EXPECT_TRUE(h.active());
    h.kill();
    const float at = o.localScale.x;
    t.step(10);
    EXPECT_FALSE(done);
    EXPECT_FALSE(h.active());
    EXPECT_FLOAT_EQ(o.localScale.x, at);
    EXPECT_EQ(t->tweens().size(), 0u);
}

TEST(TweenLoop, ALongFrameKeepsTheLoopsPhase) {
    // One frame of 0.6 s over plays of 0.5 s: the next play is 0.1 s in,
    // forward for a plain loop, backward for a yoyo.
    struct Case {
        bool yoyo;
        float frames, expected;
    } cases[] = {{false, 1, 0.2f}, {true, 1, 0.8f}, {true, 2, 0.4f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "yoyo " << c.yoyo << ", frames " << c.frames);
        TestEngine t;
        GameObject& o = t->world().create("Phase");
        tween::moveLocal(o, {1, 0, 0}, 0.5f).ease(Ease::Linear).loop(-1, c.yoyo);
        t->time().timeScale = 36;  // a 1/60 s frame is 0.6 s of game time
        t.step(static_cast<int>(c.frames));
        EXPECT_NEAR(o.localPosition.x, c.expected, 1e-3);
    }
}
