// The score bar across a visit: hits and misses add up, a full bar ends the
// scene with the celebration and the next button, and a shot counts once
// and is never lost.
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/render/Animator.h"
#include "scenes/minigame/MiniGameScript.h"
#include "scenes/minigame/Sling.h"
#include "scenes/minigame/TargetScript.h"
#include "tests/scenes/minigame/MiniGameFixture.h"

namespace minigame_test {
namespace {

// The result points into doc, so writing through it changes the scene that is about to load. It
// holds only as long as the objects array does not grow or shrink. A name that is not there gives
// null.
Json* objectNamed(Json& doc, const std::string& name) {
    for (Json& object : doc["objects"])
        if (object["name"] == name)
            return &object;
    return nullptr;
}

/// The target stands still, so one pull always lands the same way.
void stillTarget(Json& doc) {
    (*objectNamed(doc, "Target"))["animator"]["enabled"] = false;
}

/// The first projectile in the pile that can be picked.
std::string ready(MiniGameFixture& f) {
    // Being shown is the only test, so call this after waitChoosing(): a projectile that has just
    // hit stays hidden until the splat is over.
    for (const char* name :
         {"Strawberry Puff", "Chocolate Puff", "Vanilla Puff", "Pistachio Puff", "Blueberry Puff"})
        if (f.shown(name))
            return name;
    return "";
}

TEST(MiniGameScore, FourMoreHitsThanScoredMissesEndTheScene) {
    MiniGameFixture f({.edit = stillTarget});
    // hit, hit, miss, hit, hit, hit: 0.25, 0.5, 0.25, 0.5, 0.75, 1
    const bool shots[] = {true, true, false, true, true, true};
    const float scores[] = {0.25f, 0.5f, 0.25f, 0.5f, 0.75f, 1.0f};
    for (std::size_t i = 0; i < std::size(shots); ++i) {
        SCOPED_TRACE(i);
        f.waitChoosing();
        ASSERT_FALSE(f.shown("Next"));
        f.shoot(ready(f), shots[i] ? f.pullThatHits() : MiniGameFixture::pullThatMisses());
        EXPECT_FLOAT_EQ(f.score(), scores[i]);
    }
    f.sounds();
    // 61 frames are one more than a second at 60 a second.
    f.step(61);  // the splat's second: then the celebration
    EXPECT_FALSE(f.shown("Target/Splat"));
    const Json sounds = f.sounds();
    EXPECT_EQ(f.clips(sounds, "ui/fanfare"), 1);
    EXPECT_TRUE(f.object("Confetti")["playing"].get<bool>());
    EXPECT_EQ(std::count_if(sounds.begin(), sounds.end(),
                            [](const Json& e) {
                                // The type is checked first because get<std::string>() throws on a
                                // value that is not a string.
                                return e["clip"].is_string() &&
                                       e["clip"].get<std::string>().starts_with("cheers/");
                            }),
              1);
    EXPECT_FALSE(f.shown("Next"));
    // The button comes a second stage later: not yet at 61 frames after the last hit, but by 122.
    f.step(61);
    EXPECT_TRUE(f.shown("Next"));
    f.step(160);
    EXPECT_TRUE(f.shown("Next/Next Arrow")) << "a quiet child is shown the way on";
    EXPECT_FALSE(f.choosing()) << "done: the pile takes no more touches";
    EXPECT_FLOAT_EQ(f.barFill(), 1);
    const Json pressed = f.driver.click("#Next");
    ASSERT_TRUE(pressed["ok"].get<bool>()) << pressed.dump();
    EXPECT_TRUE(f.driver.until("LoadingScene.SceneNumber", 10, 300)["ok"].get<bool>());
}

// A full score left in the static must not carry over, or the scene would begin at its end.
TEST(MiniGameScore, AFullBarFromAnEarlierVisitStartsEmptyAgain) {
    MiniGameFixture f({.scoreFromEarlierVisit = 1, .edit = stillTarget});
    EXPECT_FLOAT_EQ(f.score(), 0);
    EXPECT_FLOAT_EQ(f.barFill(), 0);
    f.shoot("Strawberry Puff", f.pullThatHits());
    EXPECT_FLOAT_EQ(f.score(), 0.25f);
    // A full bar shows the button within 122 frames of the hit, so its absence after 130 means
    // something.
    f.step(130);
    EXPECT_FALSE(f.shown("Next")) << "one hit does not end the visit";
    EXPECT_TRUE(f.choosing());
}

TEST(MiniGameScore, AContactWithTheTargetAndTheBoundaryInOneStepCountsOnce) {
    // A boundary piece exactly where the target is: a shot meets both at once.
    MiniGameFixture f({.edit = [](Json& doc) {
        stillTarget(doc);
        // A copy, taken to give the twin the target's own position and collider.
        const Json target = *objectNamed(doc, "Target");
        (*objectNamed(doc, "Boundary"))["children"].push_back(
            {{"name", "Twin"}, {"position", target["position"]}, {"collider", target["collider"]}});
    }});
    // Starting halfway keeps the outcomes apart: a hit gives 0.75, a miss 0.25, and counting both
    // would give 0.5 again. From zero a miss could not be seen.
    f.driver.set("TargetScript.score", 0.5);
    f.shoot("Vanilla Puff", f.pullThatHits());
    const float after = f.score();
    // Which of the two contacts wins is left open. The exact comparison works because quarters
    // have an exact float value.
    EXPECT_TRUE(after == 0.75f || after == 0.25f) << "a hit or a miss, not both: " << after;
    f.waitChoosing();
    EXPECT_TRUE(f.shown("Vanilla Puff"));
    EXPECT_EQ(f.object("Vanilla Puff")["position"], f.value("TargetScript.startingPosition[2]"));
    // Another second, in which a late second count would show.
    f.step(60);
    EXPECT_FLOAT_EQ(f.score(), after);
}

struct Lost {
    const char* name;
    engine::Vec2 pull;
};

class MiniGameLostShot : public testing::TestWithParam<Lost> {};

// Only the wall pieces under Boundary are removed; its own behaviour stays and has to notice by
// itself that the shot is lost. Without that the projectile would never return and the game would
// be stuck.
TEST_P(MiniGameLostShot, ComesBackAsAMissWithoutWalls) {
    // No walls at all: the shot falls out of view, or flies on too long.
    MiniGameFixture f({.edit = [](Json& doc) {
        stillTarget(doc);
        (*objectNamed(doc, "Boundary"))["children"] = Json::array();
    }});
    f.driver.set("TargetScript.score", 0.5);
    // Done step by step instead of with shoot(), because the frames of the flight are counted
    // here.
    f.load("Pistachio Puff");
    f.pullTo("Pistachio Puff", GetParam().pull);
    f.up();
    scenes::sling& s = f.slingOf("Pistachio Puff");
    int frames = 0;
    for (; frames < 600 && s.inFlight(); ++frames)
        f.step(1);
    EXPECT_FALSE(s.inFlight());
    // 4 * 60 + 2 = 242 frames: four seconds and two frames to spare.
    EXPECT_LE(frames, 4 * 60 + 2) << "within lostAfter seconds";
    EXPECT_FLOAT_EQ(f.score(), 0.25f);
    EXPECT_TRUE(f.choosing());
    EXPECT_EQ(f.object("Pistachio Puff")["position"],
              f.value("boundaryScript.startingPosition[3]"));
}

// The shot flies opposite to the pull: pulled to (-7, -2.85) it goes straight up, pulled to (-9,
// -0.85) it goes flat to the right.
INSTANTIATE_TEST_SUITE_P(Shots, MiniGameLostShot,
                         testing::Values(Lost{"BackOverTheSlingshot",
                                              MiniGameFixture::pullThatMisses()},
                                         Lost{"StraightUp", {kHook.x, kHook.y - 2}},
                                         Lost{"FlatAndHard", {kHook.x - 2, kHook.y}}),
                         [](const testing::TestParamInfo<Lost>& i) { return i.param.name; });

TEST(MiniGameScore, AFastShotCannotPassThroughAThinWall) {
    // A wall far thinner than a step's travel, and nothing else to catch it.
    MiniGameFixture f({.edit = [](Json& doc) {
        (*objectNamed(doc, "Target"))["position"] = {30, 0};
        Json& boundary = *objectNamed(doc, "Boundary");
        boundary["children"] = Json::array(
            {{{"name", "Thin Wall"}, {"position", {2, 0}}, {"collider", {{"box", {0.02, 30}}}}}});
        // Both limits are raised far out of reach so that neither the flight time nor leaving the
        // view can count the miss. Only the wall is left to do it.
        boundary["behaviours"][0]["fields"]["lostAfter"] = 100;
        boundary["behaviours"][0]["fields"]["offScreenMargin"] = 100;
    }});
    f.driver.set("TargetScript.score", 0.5);
    f.load("Chocolate Puff");
    // This is 2.02 from the hook, just past the reach of 2, so the shot gets the full pull and
    // flies almost level at the wall.
    f.pullTo("Chocolate Puff", {kHook.x - 2, kHook.y + 0.3f});
    f.up();
    scenes::sling& s = f.slingOf("Chocolate Puff");
    for (int i = 0; i < 240 && s.inFlight(); ++i) {
        f.step(1);
        // Checked after every frame, since a shot that slipped through could otherwise go
        // unnoticed until the end. The wall stands at x = 2.
        ASSERT_LT(f.position("Chocolate Puff").x, 2.2f) << "it went through";
    }
    EXPECT_FALSE(s.inFlight());
    EXPECT_FLOAT_EQ(f.score(), 0.25f);
}

}  // namespace
}  // namespace minigame_test
