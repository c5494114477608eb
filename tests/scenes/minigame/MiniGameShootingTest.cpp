// Pulling, releasing and the flight with real physics: the pull stays on
// its circle, a shot at the target hits, a shot away from it misses, and
// presses on a released projectile change nothing.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/physics/RigidBody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/LineRenderer.h"
#include "scenes/minigame/Sling.h"
#include "tests/scenes/minigame/MiniGameFixture.h"

namespace minigame_test {
namespace {

/// The target stands still, so one pull always lands the same way.
MiniGameOptions stillTarget() {
    MiniGameOptions o;
    // The edit runs before the scene loads, so the target's animator is off from the start.
    o.edit = [](Json& doc) {
        for (Json& object : doc["objects"])
            if (object["name"] == "Target")
                object["animator"]["enabled"] = false;
    };
    return o;
}

// A place to move the finger to, which is not always where the projectile ends up.
struct Pull {
    const char* name;
    engine::Vec2 pointer;
};

class MiniGamePull : public testing::TestWithParam<Pull> {};

// Within reach the projectile sits under the finger. Beyond it, the projectile stays on the circle
// of radius kMaxPull around the hook, on the line from the hook to the finger.
TEST_P(MiniGamePull, StaysWithinReachOfTheHookInThePointersDirection) {
    MiniGameFixture f;
    f.load("Strawberry Puff");
    f.logLines();
    f.pullTo("Strawberry Puff", GetParam().pointer);
    EXPECT_TRUE(f.slingOf("Strawberry Puff").isPressed);
    // Kinematic while held, so the pointer places it and the spring and gravity do not.
    EXPECT_TRUE(f.obj("Strawberry Puff").get<engine::RigidBody2D>()->isKinematic());
    const engine::Vec2 at = f.position("Strawberry Puff");
    // Where the finger is, as the screen's pixels place it.
    const engine::Vec2 p = f.t->camera().screenToWorld(f.t->input().pointerScreen()).xy();
    // The pointer lands on whole pixels and may be off by up to 0.02. The checks below are tighter
    // than that, so they use the measured point p and not the parameter.
    ASSERT_NEAR(distance(p, GetParam().pointer), 0, 0.02f);
    const float wanted = distance(p, kHook);
    if (wanted > kMaxPull) {
        EXPECT_NEAR(distance(at, kHook), kMaxPull, 5e-3f);
        // Scales the way from hook to finger down to the reach. For FarRight the finger is 10
        // away, so k = 2 / 10 = 0.2 and x = -7 + 10 * 0.2 = -5.
        const float k = kMaxPull / wanted;
        EXPECT_NEAR(at.x, kHook.x + (p.x - kHook.x) * k, 5e-3f);
        EXPECT_NEAR(at.y, kHook.y + (p.y - kHook.y) * k, 5e-3f);
    } else {
        EXPECT_NEAR(at.x, p.x, 5e-3f);
        EXPECT_NEAR(at.y, p.y, 5e-3f);
    }
    // The bands run from the projectile to the fork tips.
    const auto& front = f.obj("Sling Front").get<engine::LineRenderer>()->points;
    const auto& back = f.obj("Sling Back").get<engine::LineRenderer>()->points;
    ASSERT_EQ(front.size(), 2u);
    ASSERT_EQ(back.size(), 2u);
    // Point 0 is the projectile's end and point 1 the fork's. The wide tolerance lets the band
    // start a little off the projectile's centre.
    EXPECT_NEAR(distance(front[0].xy(), at), 0, 0.3f);
    EXPECT_EQ(front[1].xy().x, f.position("Sling2").x);
    EXPECT_EQ(back[1].xy().x, f.position("Sling1").x);
    const Json lines = f.logLines();
    ASSERT_FALSE(lines.empty());
    // Pulling writes this line. PressesOnAReleasedProjectileAreIgnored relies on it to show that
    // no pull took place.
    EXPECT_EQ(lines.back()["text"], "sling Script");
    f.up();
}

// Only ALittleBack, about 0.92 from the hook, is within reach; the others take the branch that
// scales the pull down.
INSTANTIATE_TEST_SUITE_P(Places, MiniGamePull,
                         testing::Values(Pull{"ALittleBack", {-7.8f, -1.3f}},
                                         Pull{"FarBackAndDown", {-11, -4.5f}},
                                         Pull{"StraightUpFar", {-7, 4}},
                                         Pull{"FarRight", {3, -0.85f}},
                                         Pull{"OffTheScreen", {-14, -7}}),
                         [](const testing::TestParamInfo<Pull>& i) { return i.param.name; });

// Follows one hit through its stages: release, spring letting go, contact, splat and return to the
// pile. The frame counts between the checks matter, because each stage is only visible for a
// limited time.
TEST(MiniGameShot, AReleaseTowardsTheTargetHits) {
    MiniGameFixture f(stillTarget());
    f.load("Chocolate Puff");
    f.pullTo("Chocolate Puff", f.pullThatHits());
    f.sounds();
    f.logLines();
    f.up();
    // Physics takes over from the pointer here; if the projectile stayed kinematic, the spring
    // could not throw it.
    EXPECT_FALSE(f.obj("Chocolate Puff").get<engine::RigidBody2D>()->isKinematic());
    // Layer 0 in flight, 8 in the pile. The hit sets it back to 8 at once, before the projectile
    // is shown again.
    EXPECT_EQ(f.obj("Chocolate Puff").layer, 0);
    EXPECT_EQ(f.clips(f.sounds(), "minigame/twang"), 1);
    // The spring pulls for releaseTime, then lets go.
    f.step(6);
    // Still false six frames after the release and true by the tenth, so the spring lets go in
    // between.
    EXPECT_FALSE(scenes::sling::stop);
    f.step(4);
    EXPECT_TRUE(scenes::sling::stop);
    EXPECT_FALSE(f.obj("Chocolate Puff").get<engine::SpringJoint2D>()->enabled);
    EXPECT_TRUE(f.shown("Rubber"));
    EXPECT_FALSE(f.obj("Sling Front").get<engine::LineRenderer>()->enabled);
    scenes::sling& s = f.slingOf("Chocolate Puff");
    for (int i = 0; i < 300 && s.inFlight(); ++i)
        f.step(1);
    ASSERT_FALSE(s.inFlight());
    // The hit: splat, a quarter more on the bar, the target still, the puff gone.
    EXPECT_FLOAT_EQ(f.score(), 0.25f);
    EXPECT_TRUE(f.shown("Target/Splat"));
    EXPECT_FALSE(f.shown("Chocolate Puff"));
    EXPECT_EQ(f.obj("Chocolate Puff").layer, 8);
    EXPECT_FALSE(s.enabled);
    // Chocolate Puff is at index 1 in the pile, and the same index picks its starting position for
    // the return.
    EXPECT_EQ(f.value("TargetScript.index"), 1);
    const Json hitSounds = f.sounds();
    EXPECT_EQ(f.clips(hitSounds, "minigame/splat"), 1);
    EXPECT_EQ(f.clips(hitSounds, "ui/puff"), 0) << "a hit is no miss";
    const Json lines = f.logLines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const Json& l) {
        return l["text"] == "0.250000";
    })) << lines.dump();
    // The score jumps at the hit, but the bar follows it gradually: partly filled after 15 frames,
    // at 0.25 after 45.
    f.step(15);
    EXPECT_GT(f.barFill(), 0.05f);
    EXPECT_LT(f.barFill(), 0.25f);
    EXPECT_FALSE(f.choosing());
    f.step(30);
    EXPECT_FLOAT_EQ(f.barFill(), 0.25f);
    // After a second: back in the pile, frozen, and the child chooses again.
    f.waitChoosing(30);
    // 45 frames had passed before the wait, which may add 30 more, so the splat must end by about
    // frame 75.
    EXPECT_FALSE(f.shown("Target/Splat"));
    EXPECT_TRUE(f.shown("Chocolate Puff"));
    EXPECT_EQ(f.object("Chocolate Puff")["position"], f.value("TargetScript.startingPosition[1]"));
    EXPECT_EQ(f.object("Chocolate Puff")["rotation"], 0);
    EXPECT_EQ(f.obj("Chocolate Puff").get<engine::RigidBody2D>()->constraints(), 7);
    // stillTarget() had the scene load with this animator off. It is on by now, so a later shot in
    // the same visit may meet a moving target.
    EXPECT_TRUE(f.obj("Target").get<engine::Animator>()->enabled);
    EXPECT_TRUE(f.object("Blueberry Puff")["colliderEnabled"].get<bool>());
    // Frozen in the pile: it stays put.
    f.step(60);
    EXPECT_EQ(f.object("Chocolate Puff")["position"], f.value("TargetScript.startingPosition[1]"));
}

// Uses the scene as it is, with a sliding target, because the pause can only be seen on something
// that moves.
TEST(MiniGameShot, TheTargetStandsStillWhereItWasHitWhileTheSplatShows) {
    MiniGameFixture f;
    const engine::Vec2 pull = f.pullThatHits();
    // Shoot until one lands: the target slides, so not every shot does.
    for (int shot = 0; shot < 8 && f.score() == 0; ++shot) {
        f.shoot("Strawberry Puff", pull);
        if (f.score() == 0) {
            f.waitChoosing();
            // The same pull is used each time, so the wait shifts the target along its slide and
            // gives the next shot a different chance.
            f.step(37);  // the target moves on a little
        }
    }
    ASSERT_GT(f.score(), 0);
    engine::GameObject& target = f.obj("Target");
    // Reads the offset the animation draws with, afresh on each call. It uses EXPECT because a
    // fatal assertion cannot be used in a lambda that returns a value.
    auto drawnY = [&] {
        engine::VisualOffset v;
        EXPECT_TRUE(engine::animatedVisual(target, v)) << "drawn where its slide put it";
        return v.offset.y;
    };
    EXPECT_FALSE(target.get<engine::Animator>()->enabled);
    const float hitAt = drawnY();
    // 50 frames stay inside the splat's second, so the target must still be paused.
    f.step(50);
    EXPECT_FLOAT_EQ(drawnY(), hitAt) << "paused where it was hit, not back at its rest place";
    f.waitChoosing();
    EXPECT_TRUE(target.get<engine::Animator>()->enabled);
    f.step(20);
    EXPECT_NE(drawnY(), hitAt) << "sliding again";
}

TEST(MiniGameShot, AReleaseAwayFromTheTargetMissesAndComesBackAtOnce) {
    MiniGameOptions o = stillTarget();
    MiniGameFixture f(o);
    // The first shot hits so that the miss has a quarter to take off; at zero a miss leaves the
    // score alone.
    f.shoot("Strawberry Puff", f.pullThatHits());
    ASSERT_FLOAT_EQ(f.score(), 0.25f);
    f.waitChoosing();
    f.logLines();
    f.sounds();
    f.shoot("Vanilla Puff", MiniGameFixture::pullThatMisses());
    f.step(1);
    // A soft puff where it landed, behind the slingshot.
    EXPECT_EQ(f.clips(f.sounds(), "ui/puff"), 1);
    EXPECT_TRUE(f.object("Miss Puff")["playing"].get<bool>());
    EXPECT_LT(f.position("Miss Puff").x, kHook.x);
    // A miss: a quarter off, the puff back in the pile in the same frame.
    EXPECT_FLOAT_EQ(f.score(), 0);
    // No waitChoosing() before this check: unlike a hit, a miss has no splat to wait for.
    EXPECT_TRUE(f.choosing());
    EXPECT_EQ(f.object("Vanilla Puff")["position"], f.value("boundaryScript.startingPosition[2]"));
    EXPECT_EQ(f.obj("Vanilla Puff").layer, 8);
    EXPECT_EQ(f.obj("Vanilla Puff").get<engine::RigidBody2D>()->constraints(), 7);
    EXPECT_FALSE(f.slingOf("Vanilla Puff").enabled);
    const Json lines = f.logLines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const Json& l) { return l["text"] == "0.250000"; }))
        << "the score before the miss is logged: " << lines.dump();
    // Gives the bar time to run down, since it follows the score gradually.
    f.step(30);
    EXPECT_FLOAT_EQ(f.barFill(), 0);
}

// The score stops at zero instead of falling to -0.25, and no score is logged.
TEST(MiniGameShot, AMissAtZeroChangesNothing) {
    MiniGameFixture f;
    f.logLines();
    f.shoot("Pistachio Puff", MiniGameFixture::pullThatMisses());
    EXPECT_FLOAT_EQ(f.score(), 0);
    f.step(30);
    EXPECT_FLOAT_EQ(f.barFill(), 0);
    // find() gives 0 when the text begins with "0.0", as a logged score of 0.000000 would.
    for (const Json& l : f.logLines())
        EXPECT_NE(l["text"].get<std::string>().find("0.0"), 0u) << "no score line: " << l;
    EXPECT_TRUE(f.choosing());
}

TEST(MiniGameShot, PressesOnAReleasedProjectileAreIgnored) {
    // Right after the release (inside releaseTime) and later in flight alike.
    for (int framesAfterRelease : {1, 4, 20}) {
        SCOPED_TRACE(framesAfterRelease);
        MiniGameFixture f(stillTarget());
        f.load("Blueberry Puff");
        f.pullTo("Blueberry Puff", f.pullThatHits());
        f.up();
        f.step(framesAfterRelease);
        // Clears out the line that the real pull logged, so that one found below could only come
        // from the second press.
        f.logLines();
        f.down("#Blueberry Puff");
        f.moveHeld({-9, -2}, 10);
        scenes::sling& s = f.slingOf("Blueberry Puff");
        EXPECT_FALSE(s.isPressed);
        EXPECT_FALSE(f.obj("Blueberry Puff").get<engine::RigidBody2D>()->isKinematic());
        for (const Json& l : f.logLines())
            EXPECT_NE(l["text"], "sling Script");
        // This second release must not shoot again either: the score below is that of a single
        // hit.
        f.up();
        for (int i = 0; i < 300 && s.inFlight(); ++i)
            f.step(1);
        EXPECT_FALSE(s.inFlight()) << "the shot was counted";
        EXPECT_FLOAT_EQ(f.score(), 0.25f) << "it flew on and hit";
        f.waitChoosing();
    }
}

}  // namespace
}  // namespace minigame_test
