// Choosing a projectile and loading it into the slingshot, through the
// pointer: drags that miss the cradle snap back, a drop on the cradle loads.
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/physics/Collider2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/LineRenderer.h"
#include "scenes/minigame/Sling.h"
#include "tests/scenes/minigame/MiniGameFixture.h"

namespace minigame_test {
namespace {

// The order matters: a name's index here is also its index in both startingPosition lists, so
// Vanilla Puff is [2] and Pistachio Puff is [3].
const char* const kPuffs[] = {"Strawberry Puff", "Chocolate Puff", "Vanilla Puff", "Pistachio Puff",
                              "Blueberry Puff"};

bool colliderOn(MiniGameFixture& f, const std::string& name) {
    return f.object(name)["colliderEnabled"].get<bool>();
}

// Checks the state right after the scene's first frame, before any touch. The other tests take it
// for granted: sling::stop is true while nothing is loaded, and every projectile lies at its
// starting position with its sling component off.
TEST(MiniGameStart, TouchesCountFromTheFirstFrameWithAnEmptyBar) {
    MiniGameFixture f;
    EXPECT_FLOAT_EQ(f.t->camera().aspect, 2.25f);
    EXPECT_TRUE(f.choosing());
    EXPECT_EQ(f.value("sling.stop"), true);
    EXPECT_EQ(f.value("TargetScript.index"), 0);
    EXPECT_FLOAT_EQ(f.score(), 0);
    EXPECT_FLOAT_EQ(f.barFill(), 0);
    EXPECT_FALSE(f.shown("Target/Splat"));
    EXPECT_TRUE(f.shown("Rubber"));
    const Json starts = f.value("TargetScript.startingPosition");
    ASSERT_EQ(starts.size(), std::size(kPuffs));
    // Hits and misses put a projectile back from separate lists, one in TargetScript and one in
    // boundaryScript, so the two must agree.
    EXPECT_EQ(f.value("boundaryScript.startingPosition"), starts);
    for (std::size_t i = 0; i < std::size(kPuffs); ++i) {
        SCOPED_TRACE(kPuffs[i]);
        EXPECT_EQ(f.object(kPuffs[i])["position"], starts[i]);
        // 7 is the value for a projectile in the pile; loading changes it to 4, and the return to
        // the pile sets 7 again.
        EXPECT_EQ(f.obj(kPuffs[i]).get<engine::RigidBody2D>()->constraints(), 7);
        EXPECT_EQ(f.obj(kPuffs[i]).layer, 8);
        EXPECT_FALSE(f.slingOf(kPuffs[i]).enabled);
    }
}

struct MissedDrop {
    const char* name;
    engine::Vec2 releaseAt;
};

class MiniGameMissedDrop : public testing::TestWithParam<MissedDrop> {};

// Each release point lies outside the cradle, so the drop must undo everything the press changed:
// position, layer, selectedItem and stop. A leftover in any of them would block or spoil the next
// drag, which the load at the end tries out.
TEST_P(MiniGameMissedDrop, SnapsBackToItsPlaceInThePile) {
    MiniGameFixture f;
    const engine::Vec2 home = f.position("Chocolate Puff");
    f.sounds();
    f.down("#Chocolate Puff");
    EXPECT_EQ(f.game("selectedItem")["name"], "Chocolate Puff");
    // stop is true while a projectile is carried, which makes choosing() false.
    EXPECT_EQ(f.game("stop"), true);
    EXPECT_EQ(f.object("Chocolate Puff")["layer"], "Drag_Layer");
    f.moveHeld(GetParam().releaseAt, 15);
    f.up();
    // Compared exactly, not within a tolerance: the projectile is put back on its stored place and
    // does not merely come near it.
    EXPECT_EQ(f.position("Chocolate Puff").x, home.x);
    EXPECT_EQ(f.position("Chocolate Puff").y, home.y);
    EXPECT_EQ(f.object("Chocolate Puff")["layer"], "Default_Layer");
    EXPECT_EQ(f.game("selectedItem"), nullptr);
    EXPECT_EQ(f.game("stop"), false);
    const Json sounds = f.sounds();
    EXPECT_EQ(f.clips(sounds, "ui/click"), 1);
    EXPECT_EQ(std::count_if(sounds.begin(), sounds.end(),
                            [](const Json& e) { return e["kind"] == "stopLoop"; }),
              1);
    // Still true: only a load into the slingshot turns it false.
    EXPECT_TRUE(scenes::sling::stop);
    // The pile is as it was: the next drag works.
    f.load("Chocolate Puff");
}

// JustShortOfTheCradle is the close case: at x = -4.9 it lies level with the hook and 2.1 to the
// right of it.
INSTANTIATE_TEST_SUITE_P(Places, MiniGameMissedDrop,
                         testing::Values(MissedDrop{"OnTheGrass", {0, -4}},
                                         MissedDrop{"NearTheTarget", {7.6f, 0.5f}},
                                         MissedDrop{"JustShortOfTheCradle", {-4.9f, -0.85f}},
                                         MissedDrop{"OffTheScreen", {14, -8}}),
                         [](const testing::TestParamInfo<MissedDrop>& i) { return i.param.name; });

// Follows one load in two stages. The drop on the cradle only starts the move; the sling, its
// spring and the drawn bands are checked after 40 more frames, when the half second of the move is
// over.
TEST(MiniGameLoading, TheCradleLoadsTheProjectileIntoTheSlingshot) {
    MiniGameFixture f;
    f.logLines();
    f.sounds();
    f.drag("#Vanilla Puff", "#Cradle", 20);
    // On its way: nothing carried, touches still blocked, not loaded yet.
    EXPECT_EQ(f.game("selectedItem"), nullptr);
    // stop outlasts the drop, so no second projectile can be picked while the first is still
    // moving.
    EXPECT_EQ(f.game("stop"), true);
    EXPECT_TRUE(scenes::sling::stop);
    f.step(40);
    const engine::Vec2 at = f.position("Vanilla Puff");
    EXPECT_NEAR(at.x, kHook.x, 0.3f);
    EXPECT_NEAR(at.y, kHook.y, 0.3f);
    EXPECT_NEAR(f.object("Vanilla Puff")["rotation"].get<float>(), 300, 0.5f);
    EXPECT_EQ(f.object("Vanilla Puff")["layer"], "Default_Layer");
    EXPECT_TRUE(f.slingOf("Vanilla Puff").enabled);
    EXPECT_FALSE(scenes::sling::stop);
    EXPECT_TRUE(f.obj("Vanilla Puff").get<engine::SpringJoint2D>()->enabled);
    EXPECT_EQ(f.obj("Vanilla Puff").get<engine::RigidBody2D>()->constraints(), 4);
    // Only the loaded projectile keeps its collider. The others lose theirs, so a press on the
    // pile finds nothing to pick.
    for (const char* other : kPuffs)
        EXPECT_EQ(colliderOn(f, other), std::string(other) == "Vanilla Puff") << other;
    // The resting rubber gives way to two drawn bands; the release swaps them back.
    EXPECT_FALSE(f.shown("Rubber"));
    EXPECT_TRUE(f.obj("Sling Front").get<engine::LineRenderer>()->enabled);
    EXPECT_TRUE(f.obj("Sling Back").get<engine::LineRenderer>()->enabled);
    // stop is false again here, yet the pile takes no touches while a projectile is loaded.
    EXPECT_FALSE(f.choosing());
    EXPECT_EQ(f.game("stop"), false);
    EXPECT_EQ(f.clips(f.sounds(), "ui/pop"), 1) << "it settles in with a pop";
    // Held by the spring near the hook, not falling.
    f.step(60);
    EXPECT_NEAR(f.position("Vanilla Puff").y, kHook.y, 0.5f);
    const Json lines = f.logLines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const Json& l) { return l["text"] == "minigame Script"; }),
              1);
}

TEST(MiniGameLoading, TheOtherProjectilesCannotBeTouchedWhileOneIsLoaded) {
    MiniGameFixture f;
    f.load("Strawberry Puff");
    const engine::Vec2 home = f.position("Blueberry Puff");
    // load() would prove nothing here: sling::stop is shared by all slings and already false from
    // the first projectile, so its check would pass anyway. The second projectile's own position
    // and sling are checked instead.
    f.driver.drag("#Blueberry Puff", "#Cradle", 20);
    f.step(40);
    EXPECT_EQ(f.position("Blueberry Puff").x, home.x);
    EXPECT_EQ(f.position("Blueberry Puff").y, home.y);
    EXPECT_FALSE(f.slingOf("Blueberry Puff").enabled);
}

TEST(MiniGameLoading, QuickRepeatedTapsOnThePileLoadNothing) {
    MiniGameFixture f;
    for (int i = 0; i < 6; ++i)
        f.driver.tap("#Pistachio Puff");
    // Long enough for a load move to finish, had one of the taps started it.
    f.step(40);
    EXPECT_TRUE(f.choosing());
    EXPECT_TRUE(scenes::sling::stop);
    EXPECT_EQ(f.object("Pistachio Puff")["layer"], "Default_Layer");
}

}  // namespace
}  // namespace minigame_test
