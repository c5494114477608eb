/*
 * Ends a shot that missed, whether it touched this object, flew too long or left the view.
 * onContactBegin() and update() detect these cases and both lead to miss(), which puts the
 * projectile back, lowers the shared TargetScript::score and hands control back to MiniGameScript
 * for the next choice. `startingPosition` runs parallel to `throwObjects`, so start() has to fill
 * it before the first miss.
 */
#include "scenes/minigame/BoundaryScript.h"

#include <string>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/RigidBody2D.h"
#include "scenes/minigame/MiniGameScript.h"
#include "scenes/minigame/Projectiles.h"
#include "scenes/minigame/Sling.h"
#include "scenes/minigame/TargetScript.h"

namespace scenes {

void boundaryScript::start() {
    startingPosition = projectiles::positionsOf(throwObjects);
}

void boundaryScript::onContactBegin(engine::GameObject& other) {
    // Projectiles are matched by name; anything else that touches the boundary gives a negative
    // index and is ignored.
    const int i = projectiles::indexByName(throwObjects, other.name);
    if (i >= 0)
        miss(i);
}

bool boundaryScript::isLost(const engine::GameObject& projectile, float flightTime) const {
    if (flightTime > lostAfter)
        return true;
    const engine::Rect view = engine::Engine::get().camera().visibleWorld();
    const engine::Vec3 p = projectile.position();
    const float m = offScreenMargin;
    // The margin is added on all four sides. With the right edge at 9 and a margin of 1, a shot at
    // x = 10 still counts as in play and one at 10.1 is lost.
    return p.x < view.minX - m || p.x > view.maxX + m || p.y < view.minY - m || p.y > view.maxY + m;
}

void boundaryScript::update() {
    for (std::size_t i = 0; i < throwObjects.size(); ++i) {
        const engine::GameObject* p = throwObjects[i].get();
        const sling* s = p ? projectiles::slingOf(*p) : nullptr;
        if (s && s->inFlight() && isLost(*p, s->flightTime()))
            miss(static_cast<int>(i));
    }
}

void boundaryScript::miss(int i) {
    engine::GameObject& projectile = *throwObjects[static_cast<std::size_t>(i)];
    sling* s = projectiles::slingOf(projectile);
    // One shot counts once: a hit on the target in the same step has scored already.
    if (s && !s->inFlight())
        return;
    if (s)
        s->landed();
    projectiles::putBack(projectile, startingPosition[static_cast<std::size_t>(i)]);
    projectile.layer = projectiles::kPileLayer;
    float& score = TargetScript::score;
    // An empty bar stays empty: a miss at 0.25 brings it to 0, and a further miss changes nothing.
    if (score > 0) {
        engine::log::info(std::to_string(score));
        score -= TargetScript::kStep;
        showScore(barFillImage, score);
    }
    // The sling goes off and the game script comes on, so the next touch chooses a projectile
    // instead of pulling this one.
    if (s)
        s->enabled = false;
    if (MiniGameScript* game = MiniGameScript::inScene())
        game->enabled = true;
    projectiles::setConstraints(projectile, 7);
    projectiles::setColliders(throwObjects, true);
}

void boundaryScript::bind(engine::Binder<boundaryScript>& b) {
    b.field("throwObjects", &boundaryScript::throwObjects);
    b.field("startingPosition", &boundaryScript::startingPosition);
    b.field("barFillImage", &boundaryScript::barFillImage);
    b.field("lostAfter", &boundaryScript::lostAfter);
    b.field("offScreenMargin", &boundaryScript::offScreenMargin);
}

}  // namespace scenes
