/*
 * Runs the baking cycle as a small state machine kept in flags, with the current tin at the front
 * of `pan`. The first tin slides in, a tap opens the door, the tin is dragged into the oven, a tap
 * shuts the door and arms the dial; static flags then report the bake's start and end to update().
 * Another tap opens the door and a last one sends the tin away, which brings up the next. `stop`
 * blocks new touches while a slide must not be disturbed, and the tween callbacks set the flag for
 * the next step.
 */
#include "scenes/baking/BakingScript.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "flow/SceneObjects.h"
#include "flow/SoundManager.h"
#include "scenes/baking/DialRotation.h"

namespace scenes {
namespace {

// Length of one fade; bakeTheCake plays two stages in a row, so the whole change takes 8 s.
constexpr float kFadeSeconds = 4;

engine::GameObject* childOf(engine::GameObject* o, std::size_t i) {
    return o && o->children().size() > i ? o->children()[i] : nullptr;
}

engine::TweenHandle fade(engine::GameObject& o, float alpha) {
    return engine::tween::fadeSprite(o, alpha, kFadeSeconds);
}

}  // namespace

// The first step is armed only when the tin has arrived, so a tap on the door during the
// one-second slide does nothing. Without a first tin no step is armed at all.
void BakingScript::start() {
    // A bake left half-way on an earlier visit leaves nothing behind.
    bakeCake = showIndicator = doorOpened2 = false;
    doorOpened = doorclose = putPan = panCooked = false;
    engine::setShown(ovenLight, false);
    stop = false;
    if (pan.empty() || !pan.front())
        return;
    engine::tween::move(*pan.front(), kWaitPlace, 1).then([this] {
        hint().show(indicator1, true);
        doorOpened = true;
        resumeTouches();
    });
}

// Each static flag is cleared before it is acted on, so setting it once runs its step once. If
// both are set in the same frame, the bake starts before it ends.
void BakingScript::update() {
    flow::SceneController::update();
    if (bakeCake) {
        bakeCake = false;
        bakeTheCake();
    }
    if (showIndicator) {
        showIndicator = false;
        bakeIsOver();
    }
}

// Picks the step from the flags, in a fixed order. The first three branches return even when the
// touch misses, so a tap elsewhere cannot fall through to a later step.
void BakingScript::OnTouchBegin() {
    storePointerPosition();
    if (stop)
        return;
    // Despite its name, doorOpened means that the shut door is waiting for its first tap;
    // closeDoor is the picture of the shut door and openDoor that of the open one.
    if (closeDoor && doorOpened) {
        if (isHit(closeDoor.get())) {
            openTheDoor();
            flow::setAnimatorEnabled(pan.empty() ? nullptr : pan.front().get(), true);
            doorOpened = false;
            putPan = true;
            showTinToCarry();
        }
        return;
    }
    // putPan covers both directions: with panCooked false the tin is dragged in, with it true a
    // tap takes it out.
    if (!pan.empty() && putPan) {
        if (isHit(pan.front().get())) {
            if (panCooked)
                takeOutTin();
            else
                pickUpTin();
        }
        return;
    }
    if (openDoor && doorclose) {
        if (isHit(openDoor.get()))
            closeTheDoor();
        return;
    }
    // The door's second opening, after a bake. Setting panCooked along with putPan makes the next
    // tap on the tin take it out instead of picking it up.
    if (closeDoor && doorOpened2) {
        if (isHit(closeDoor.get())) {
            openTheDoor();
            doorOpened2 = false;
            panCooked = true;
            putPan = true;
            resumeTouches();
            hint().pointAt(pan.empty() ? nullptr : pan.front().get());  // take it out
        }
    }
}

void BakingScript::openTheDoor() {
    flow::playEffect(openDoorSound);
    engine::setShown(closeDoor, false);
    engine::setShown(openDoor, true);
    hint().show(indicator1, false);
}

void BakingScript::showTinToCarry() {
    hint().pointAt(pan.empty() ? nullptr : pan.front().get());
    hint().glowOn(point.empty() ? nullptr : point.front().get());
}

void BakingScript::pickUpTin() {
    pickUp(*pan.front());
    stop = false;  // picking a tin up blocks nothing in this scene
    hint().show(indicator2, true);
    hint().pointAt(nullptr);  // the glow stays in the oven
}

// Touches stay blocked through both one-second slides and, if another tin follows, through its
// slide to the waiting place as well. The finished tin leaves the list only once it is out of
// sight, and the next one then becomes the front.
void BakingScript::takeOutTin() {
    stop = true;
    hint().clear();
    engine::GameObject& tin = *pan.front();
    setSortingLayer(tin, flow::kDragLayer);
    // Out of the oven towards the child, then away to the right.
    engine::tween::move(tin, kOutPlace, 1)
        .then(engine::tween::move(tin, kGonePlace, 1))
        .then([this] {
            pan.erase(pan.begin());
            if (pan.empty()) {
                putPan = false;
                panCooked = false;
                TaskComplete();  // `stop` stays set for good
                return;
            }
            engine::tween::move(*pan.front(), kWaitPlace, 1).then([this] {
                // The door still stands open from taking the last tin out, so the new tin goes
                // straight to the carrying step without a tap on the door.
                putPan = true;
                panCooked = false;
                flow::setAnimatorEnabled(pan.front().get(), true);
                resumeTouches();
                showTinToCarry();
            });
        });
}

// Hands the cycle over to the dial: no flag here waits for a touch until the bake has been
// reported over.
void BakingScript::closeTheDoor() {
    flow::playEffect(closeDoorSound);
    engine::setShown(closeDoor, true);
    engine::setShown(openDoor, false);
    doorclose = false;
    hint().show(indicator3, false);
    hint().show(indicator4, true);
    if (engine::GameObject* d = dial.get()) {
        // The name must match the one given in registerBakingBehaviours. The sounds and the
        // indicator are passed on here because the behaviour is attached at run time. playBaking
        // turns the dial only when it finds both this behaviour and an enabled collider.
        auto* timer = dynamic_cast<DialRotation*>(
            engine::BehaviourRegistry::instance().attach("DialRotation", *d));
        if (timer) {
            timer->dingSound = ding;
            timer->microwaveSound = microwaveSound;
            timer->tickSound = dialTick;
            timer->indicator = indicator4;
        }
        if (auto* box = d->get<engine::BoxCollider3D>())
            box->enabled = true;
    }
    resumeTouches();
}

// The tin is handed over as soon as it touches the oven during the drag, without waiting for the
// finger to lift. Until then its latest place is kept in lastPosition.
void BakingScript::OnTouchMoved() {
    engine::GameObject* tin = selectedItem.get();
    if (!tin)
        return;
    const bool moved = moveSelectedToPointer();
    const bool inList = std::find(pan.begin(), pan.end(), engine::ObjRef(tin)) != pan.end();
    if (moved && inList && tinOverlapsOven()) {
        putIntoOven();
        return;
    }
    lastPosition = tin->position();
}

// Compares the bounds of the two sprites, so a slight overlap is enough; if either sprite is
// missing the tin never counts as in.
bool BakingScript::tinOverlapsOven() const {
    const engine::GameObject* tin = selectedItem.get();
    const auto* oven = microwave ? microwave->get<engine::SpriteRenderer>() : nullptr;
    const auto* look = tin ? tin->get<engine::SpriteRenderer>() : nullptr;
    return oven && look && oven->bounds().overlaps(look->bounds());
}

void BakingScript::putIntoOven() {
    engine::GameObject& tin = *acceptDrop(flow::DropEnd::handedOver());
    // Nothing may grab the tin while it slides in, or the door could shut on
    // an empty oven.
    stop = true;
    hint().show(indicator2, false);
    hint().clear();
    // Without a target point the tin shrinks where it was dropped, and the cycle still goes on.
    const engine::Vec3 inside =
        point.empty() || !point.front() ? tin.position() : point.front()->position();
    // The callback runs a second later, so it holds a reference it can check instead of a bare
    // pointer.
    engine::ObjRef ref(&tin);
    engine::tween::parallel(
        {engine::tween::scale(tin, kInOvenScale, 1), engine::tween::move(tin, inside, 1)})
        .then([this, ref] {
            if (engine::GameObject* t = ref.get())
                setSortingLayer(*t, flow::kDefaultLayer);
            putPan = false;
            doorclose = true;
            hint().show(indicator3, true);
            resumeTouches();
        });
}

// Deals with a tin still selected at release: it goes back through snapBack, the hints for
// carrying it return at once, and indicator2 goes off in the callback.
void BakingScript::OnTouchEnded() {
    if (!selectedItem)
        return;
    snapBack({}, [this] { hint().show(indicator2, false); });
    showTinToCarry();
}

// Relies on the tin's children being in order: 0 batter, 1 half-baked, 2 baked. If one is missing
// the fades are skipped, though the oven light is already on.
void BakingScript::bakeTheCake() {
    hint().show(indicator4, false);  // the dial has put it away
    engine::setShown(ovenLight, true);
    engine::GameObject* tin = pan.empty() ? nullptr : pan.front().get();
    engine::GameObject* batter = childOf(tin, 0);
    engine::GameObject* halfBaked = childOf(tin, 1);
    engine::GameObject* baked = childOf(tin, 2);
    if (!batter || !halfBaked || !baked)
        return;
    // Batter to half-baked, then half-baked to baked: two fades side by side each.
    engine::tween::parallel({fade(*batter, 0), fade(*halfBaked, 1)})
        .then(engine::tween::parallel({fade(*halfBaked, 0), fade(*baked, 1)}));
}

// indicator1 now asks for the door to be opened again; openTheDoor hides it.
void BakingScript::bakeIsOver() {
    engine::setShown(ovenLight, false);
    hint().show(indicator1, true);
    if (microwave)
        completeTask(*microwave);
}

void BakingScript::bind(engine::Binder<BakingScript>& b) {
    bindControllerFields(b);
    b.field("pan", &BakingScript::pan);
    b.field("microwave", &BakingScript::microwave);
    b.field("point", &BakingScript::point);
    b.field("dial", &BakingScript::dial);
    b.field("closeDoor", &BakingScript::closeDoor);
    b.field("openDoor", &BakingScript::openDoor);
    b.field("openDoorSound", &BakingScript::openDoorSound);
    b.field("closeDoorSound", &BakingScript::closeDoorSound);
    b.field("microwaveSound", &BakingScript::microwaveSound);
    b.field("ding", &BakingScript::ding);
    b.field("dialTick", &BakingScript::dialTick);
    b.field("indicator1", &BakingScript::indicator1);
    b.field("indicator2", &BakingScript::indicator2);
    b.field("indicator3", &BakingScript::indicator3);
    b.field("indicator4", &BakingScript::indicator4);
    b.field("ovenLight", &BakingScript::ovenLight);
    b.field("doorOpened", &BakingScript::doorOpened);
    b.field("putPan", &BakingScript::putPan);
    b.field("doorclose", &BakingScript::doorclose);
    b.field("panCooked", &BakingScript::panCooked);
    // These three belong to the class and outlive a scene, which is why start() clears them and
    // they are bound as statics.
    b.staticField("bakeCake", &bakeCake);
    b.staticField("showIndicator", &showIndicator);
    b.staticField("doorOpened2", &doorOpened2);
}

}  // namespace scenes
