#include "scenes/baking/DialRotation.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/input/RotaryDrag.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Tween.h"
#include "flow/SoundManager.h"
#include "scenes/baking/BakingScript.h"

namespace scenes {

int DialNotification::add(std::function<void()> fn) {
    subscribers_.emplace_back(nextId_, std::move(fn));
    return nextId_++;
}

void DialNotification::remove(int id) {
    std::erase_if(subscribers_, [id](const auto& s) { return s.first == id; });
}

void DialNotification::raise() const {
    const auto copy = subscribers_;  // a subscriber may unsubscribe while it runs
    for (const auto& [id, fn] : copy)
        if (fn)
            fn();
}

float dialMarkAfter(int zRot, float follow, bool& endStop) {
    endStop = false;
    if (zRot % 60 == 0)
        return follow;  // on a mark: follow the pointer for this frame
    if (zRot > 300)
        return -60;
    if (zRot > 240)
        return -120;
    if (zRot > 180)
        return 180;
    if (zRot > 120)
        return 120;
    if (zRot > 60)
        return 60;
    endStop = true;  // 1 to 59: a full turn, as far as the dial goes
    return 0;
}

void DialRotation::start() {
    rot = 0;
}

float DialRotation::pointerAngle() const {
    engine::Engine& e = engine::Engine::get();
    return engine::pointerAngleAbout(e.camera(), object(), e.input().pointerScreen());
}

void DialRotation::setColliderEnabled(bool on) {
    if (auto* box = object().get<engine::BoxCollider3D>())
        box->enabled = on;
}

void DialRotation::onPointerDown() {
    baseAngle = pointerAngle() - engine::axisAngle(object());
    ActionDownEvent.raise();
}

void DialRotation::onPointerHeld() {
    if (rot != 0)
        return;
    preAng = ang;
    ang = pointerAngle() - baseAngle;
    const float current = object().rotation();
    if (engine::shortestTurn(current, ang) < 0) {
        zRot = std::nearbyint(current);  // halves go to the even neighbour
        bool endStop = false;
        const float follow = ang;
        ang = dialMarkAfter(static_cast<int>(zRot), follow, endStop);
        if (ang != follow)
            flow::playEffect(tickSound);
        if (endStop) {
            setColliderEnabled(false);
            rot = 1;
        }
        object().setRotation(ang);
    }
    ActionMoveEvent.raise();
}

void DialRotation::onPointerUp() {
    // At the end stop the dial has gone all the way round: the longest bake.
    if (ang != 0 || rot != 0)
        startBake();
    ActionUpEvent.raise();
}

void DialRotation::startBake() {
    engine::Engine::get().input().cursorVisible = true;
    flow::playLoop(microwaveSound);
    engine::setShown(indicator, false);
    setColliderEnabled(false);
    BakingScript::bakeCake = true;
    // Back to the start whatever way the pointer last went: by the dial's
    // own angle (a whole turn from the end stop), not by the pointer's.
    float back = -engine::shortestTurn(0, object().rotation());
    if (rot != 0)
        back = 360;
    rot = 0;
    const engine::AudioClip* ding = dingSound;
    engine::GameObject& dial = object();
    engine::ObjRef dialRef(&dial);
    engine::tween::rotateBy(dial, back, kBakeSeconds).then([dialRef, ding] {
        flow::stopLoop();
        flow::playEffect(ding);
        engine::GameObject* d = dialRef.get();
        if (!d)
            return;
        d->setRotation(0);
        if (auto* self = d->get<DialRotation>()) {
            self->ang = 0;
            d->removeComponent(self);
        }
        BakingScript::doorOpened2 = true;
        BakingScript::showIndicator = true;
    });
}

void DialRotation::bind(engine::Binder<DialRotation>& b) {
    b.field("indicator", &DialRotation::indicator);
    b.field("dingSound", &DialRotation::dingSound);
    b.field("microwaveSound", &DialRotation::microwaveSound);
    b.field("tickSound", &DialRotation::tickSound);
    b.field("baseAngle", &DialRotation::baseAngle);
    b.field("ang", &DialRotation::ang);
    b.field("preAng", &DialRotation::preAng);
    b.field("zRot", &DialRotation::zRot);
    b.field("rot", &DialRotation::rot);
}

}  // namespace scenes
