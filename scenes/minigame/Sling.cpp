/*
 * Carries one projectile from loaded to released to counted. loaded() re-arms it, a press makes
 * the body kinematic so it follows the pointer, and letting go makes it dynamic again and starts
 * Release(), which cuts the spring after a delay. `stop` is shared by all projectiles, while the
 * press and flight flags belong to each one; `flying` lasts until landed() is called.
 */
#include "scenes/minigame/Sling.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/RigidBody2D.h"
#include "flow/BackKey.h"
#include "flow/SceneObjects.h"
#include "flow/SoundManager.h"
#include "scenes/minigame/Projectiles.h"

namespace scenes {

// Clears everything left from the previous shot; without resetting `released`, a projectile could
// be pulled only once.
void sling::loaded() {
    enabled = true;
    released = false;
    flying = false;
    flown = 0;
    isPressed = false;
}

void sling::landed() {
    flying = false;
}

void sling::onPointerDown() {
    // From the release on, a press must not grab the projectile again: it
    // would stay kinematic beside the hook once the spring lets go.
    if (stop || released)
        return;
    isPressed = true;
    engine::log::info("sling Script");
    if (rb)
        rb->setKinematic(true);
}

void sling::update() {
    // Counted before the pop-up check, so that early return does not skip flight time.
    if (flying)
        flown += engine::Engine::get().time().deltaTime;
    // Under the "back to the menu?" pop-up the finger belongs to the pop-up.
    if (flow::backkey::pausesTheScene())
        return;
    if (isPressed) {
        drawBands();
        followPointer();
        return;
    }
    // Loaded and waiting, or the spring's last pull: the bands stay on the projectile.
    if (slingFront && slingFront->enabled)
        drawBands();
}

void sling::followPointer() {
    if (!rb || !hook)
        return;
    const engine::Vec3 p = flow::pointerWorldPosition();
    const engine::Vec3 h = hook->object().position();
    const float dx = p.x - h.x, dy = p.y - h.y;
    const float d = std::hypot(dx, dy);
    engine::GameObject& self = rb->object();
    const float z = self.position().z;
    // Beyond the limit the pointer's direction is kept and its distance cut. With the hook at (0,
    // 0), a limit of 2 and the pointer at (3, 4), d is 5 and the projectile goes to (1.2, 1.6).
    if (d > maxDragDistance)
        self.setPosition({h.x + dx / d * maxDragDistance, h.y + dy / d * maxDragDistance, z});
    else
        self.setPosition({p.x, p.y, z});
}

void sling::onPointerUp() {
    if (stop || !isPressed)
        return;
    isPressed = false;
    released = true;
    flying = true;
    flown = 0;
    // The spring can only pull a body that is no longer kinematic.
    if (rb)
        rb->setKinematic(false);
    flow::playEffect(slingSound);
    // From here it can meet the target and the boundary; in the pile layer it meets nothing.
    object().layer = projectiles::kFlightLayer;
    startRoutine(Release());
}

engine::Routine sling::Release() {
    co_await engine::wait(releaseTime);
    if (slingBack)
        slingBack->enabled = false;
    if (slingFront)
        slingFront->enabled = false;
    drawBands();
    // Locks presses on every projectile until the controller's loaded() clears it.
    stop = true;
    engine::setShown(rubber, true);
    // With the joint off, the body keeps the speed it has gained and flies on.
    if (auto* spring = object().get<engine::SpringJoint2D>())
        spring->enabled = false;
}

void sling::drawBands() {
    if (!rb)
        return;
    const engine::Vec3 at = rb->object().position();
    // The pairing is crossed: the front band ends at `sling2`, the back band at `sling1`.
    if (slingFront && sling2)
        slingFront->points = {at, sling2->position()};
    if (slingBack && sling1)
        slingBack->points = {at, sling1->position()};
}

void sling::bind(engine::Binder<sling>& b) {
    b.field("rb", &sling::rb);
    b.field("hook", &sling::hook);
    b.field("sling1", &sling::sling1);
    b.field("sling2", &sling::sling2);
    b.field("slingFront", &sling::slingFront);
    b.field("slingBack", &sling::slingBack);
    b.field("releaseTime", &sling::releaseTime);
    b.field("maxDragDistance", &sling::maxDragDistance);
    b.field("slingSound", &sling::slingSound);
    b.field("rubber", &sling::rubber);
    b.field("isPressed", &sling::isPressed);
    b.staticField("stop", &sling::stop);
}

}  // namespace scenes
