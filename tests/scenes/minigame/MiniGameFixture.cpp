/*
 * Plays the slingshot scene through the pointer and the frame loop. The constructor puts the score
 * and the rating in place before it enters the scene, because the scene starts from them. After
 * that the helpers build on each other: shoot() runs load() and pullTo(), lets go and steps until
 * the shot is counted. They share static state with the game code, such as the score and
 * sling::stop.
 */
#include "tests/scenes/minigame/MiniGameFixture.h"

#include <gtest/gtest.h>

#include "engine/platform/Settings.h"
#include "engine/scene/World.h"
#include "frontend/RateUsScript.h"
#include "scenes/minigame/MiniGameScript.h"
#include "scenes/minigame/Sling.h"
#include "scenes/minigame/TargetScript.h"

namespace minigame_test {

MiniGameFixture::MiniGameFixture(MiniGameOptions options)
    : SceneFixture({.scene = kScene,
                    .controller = "MiniGameScript",
                    .online = options.online,
                    .edit = options.edit,
                    .enter = false,
                    .settleFrames = 1}) {
    // The score is static and outlives a fixture, so each one writes it, or a test would start
    // from the score the last one left.
    scenes::TargetScript::score = options.scoreFromEarlierVisit;
    if (options.rated)
        t->settings().setInt(frontend::RateUsScript::kRatedKey, 1);
    enterScene();
}

engine::GameObject& MiniGameFixture::obj(const std::string& name) {
    engine::GameObject* o = t->world().findByName(name);
    if (!o)
        ADD_FAILURE() << "no object " << name;
    return *o;
}

scenes::sling& MiniGameFixture::slingOf(const std::string& projectile) {
    return *obj(projectile).get<scenes::sling>();
}

bool MiniGameFixture::choosing() {
    // g->stop alone would not do: it is false again once a projectile is loaded, and touches on
    // the pile do not count then.
    const auto* g = obj("Main Camera").get<scenes::MiniGameScript>();
    return g && g->enabled && !g->stop && g->doOnce;
}

void MiniGameFixture::load(const std::string& projectile) {
    drag("#" + projectile, "#Cradle", 20);
    step(40);  // the load move takes half a second
    // A fatal assertion leaves only this helper; the calling test runs on.
    ASSERT_FALSE(scenes::sling::stop) << projectile << " did not load";
}

void MiniGameFixture::pullTo(const std::string& projectile, engine::Vec2 to) {
    down("#" + projectile);
    moveHeld(to, 20);
}

void MiniGameFixture::shoot(const std::string& projectile, engine::Vec2 to) {
    load(projectile);
    pullTo(projectile, to);
    up();
    scenes::sling& s = slingOf(projectile);
    // At most 600 frames, ten seconds at 60 a second, so a shot that is never counted fails below
    // instead of hanging.
    for (int i = 0; i < 600 && s.inFlight(); ++i)
        step(1);
    ASSERT_FALSE(s.inFlight()) << projectile << " was never counted";
}

engine::Vec2 MiniGameFixture::pullThatHits() {
    // 30 degrees below the hook, as far as it goes.
    return {kHook.x - kMaxPull * std::cos(0.5236f), kHook.y - kMaxPull * std::sin(0.5236f)};
}

void MiniGameFixture::waitChoosing(int maxFrames) {
    for (int i = 0; i < maxFrames && !choosing(); ++i)
        step(1);
    ASSERT_TRUE(choosing()) << "touches did not come back";
}

}  // namespace minigame_test
