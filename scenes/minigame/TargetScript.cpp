/*
 * Turns a contact with a projectile in flight into a scored hit, then resets the scene for the
 * next shot. onContactBegin() hides the projectile, raises the score, stops the target and starts
 * halt(), which a second later either ends the scene or re-enables the controller. `index` carries
 * the hit projectile from one to the other and selects its place in `startingPosition`.
 */
#include "scenes/minigame/TargetScript.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "flow/SoundManager.h"
#include "scenes/minigame/MiniGameScript.h"
#include "scenes/minigame/Projectiles.h"
#include "scenes/minigame/Sling.h"

namespace scenes {

void showScore(const engine::ObjRef& barFillImage, float score) {
    if (engine::GameObject* bar = barFillImage.get())
        engine::tween::fillImage(*bar, score, TargetScript::kFillSeconds);
}

void TargetScript::start() {
    index = 0;
    // Taken before any drag, in the same order as `throwObjects`, so one index serves both lists.
    startingPosition = projectiles::positionsOf(throwObjects);
    // The score belongs to this visit: a replay starts with an empty bar.
    score = 0;
    // Set directly, without the tween showScore() uses, so the bar does not visibly drain.
    if (engine::GameObject* bar = barFillImage.get())
        if (auto* image = bar->get<engine::Image>())
            image->setFill(0);
}

void TargetScript::setMoving(bool on) {
    flow::setAnimatorEnabled(&object(), on);
}

void TargetScript::onContactBegin(engine::GameObject& other) {
    // The list entry is used from here on, not `other`; contacts with objects whose names are not
    // listed are ignored.
    const int i = projectiles::indexByName(throwObjects, other.name);
    if (i < 0)
        return;
    engine::GameObject& projectile = *throwObjects[static_cast<std::size_t>(i)];
    sling* s = projectiles::slingOf(projectile);
    // One shot counts once: a projectile that met the boundary in the same
    // step (or was already counted) scores nothing more.
    if (s && !s->inFlight())
        return;
    // Marks the shot as counted before anything else, so a further contact returns at the check
    // above.
    if (s)
        s->landed();
    projectile.setActive(false);
    projectile.layer = projectiles::kPileLayer;
    engine::setShown(splatImage, true);
    // Quarters are exact in a float, so four hits from 0 give exactly 1 and the `>= 1` test in
    // halt() holds; from 0.5 a hit gives 0.75 and play goes on.
    score += kStep;
    engine::log::info(std::to_string(score));
    showScore(barFillImage, score);
    flow::playEffect(splatSound);
    if (s)
        s->enabled = false;
    setMoving(false);
    index = i;
    startRoutine(halt());
}

engine::Routine TargetScript::halt() {
    co_await engine::wait(1.0f);
    engine::setShown(splatImage, false);
    engine::GameObject* projectile = throwObjects[static_cast<std::size_t>(index)].get();
    if (projectile) {
        projectile->setActive(true);
        // Freezes the body completely so it stays in the pile; the next load relaxes this to
        // rotation only.
        projectiles::setConstraints(*projectile, 7);
    }
    const engine::Vec3 place = startingPosition[static_cast<std::size_t>(index)];
    // With a full bar the controller stays disabled and the target still, so no further shot can
    // be loaded while the scene ends.
    if (score >= 1) {
        if (projectile)
            projectiles::putBack(*projectile, place);
        TaskComplete();
        co_return;
    }
    if (MiniGameScript* game = MiniGameScript::inScene())
        game->enabled = true;
    setMoving(true);
    if (projectile)
        projectiles::putBack(*projectile, place);
    // Undoes the switching off done at loading, for the whole pile.
    projectiles::setColliders(throwObjects, true);
}

void TargetScript::bind(engine::Binder<TargetScript>& b) {
    b.field("throwObjects", &TargetScript::throwObjects);
    b.field("startingPosition", &TargetScript::startingPosition);
    b.field("splatImage", &TargetScript::splatImage);
    b.field("splatSound", &TargetScript::splatSound);
    b.field("barFillImage", &TargetScript::barFillImage);
    b.field<const engine::AudioClip*>("endSound", &TargetScript::endSound);
    b.field<engine::Ref<engine::ParticleSystem>>("endPS", &TargetScript::endPS);
    b.field<engine::ObjRef>("button", &TargetScript::button);
    b.field("index", &TargetScript::index);
    b.staticField("score", &TargetScript::score);
    b.operation("TaskComplete", &TargetScript::TaskComplete);
}

}  // namespace scenes
