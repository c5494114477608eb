/*
 * Runs the loading half of a shot: a touch picks a projectile from the pile, a drag carries it,
 * and overlapping the cradle starts a timed move that ends in loaded(). `stop` is the lock on
 * picking, held from the start until the first unpaused update and again from a pick until the
 * item is dropped or loaded. loaded() hands control to the projectile's sling and disables this
 * controller, which stays off until other code finds it through inScene() and enables it.
 */
#include "scenes/minigame/MiniGameScript.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "flow/GameManager.h"
#include "flow/SoundManager.h"
#include "scenes/minigame/Projectiles.h"
#include "scenes/minigame/Sling.h"

namespace scenes {
namespace {

// Relative to the current rotation; putBack() resets the rotation to 0, so turns do not add up
// over repeated loads.
constexpr float kLoadTurn = -60;
constexpr float kLoadSeconds = 0.5f;

/// The rate-us pop-up is up, or anything else has paused the game.
bool paused() {
    return flow::GameManager::rateUsActive || engine::Engine::get().time().timeScale == 0;
}

}  // namespace

// A disabled controller is returned too, because callers look for it in order to switch it back
// on.
MiniGameScript* MiniGameScript::inScene() {
    std::vector<engine::GameObject*> objects;
    engine::Engine::get().world().objectsInto(objects);
    for (engine::GameObject* o : objects)
        if (auto* m = o->get<MiniGameScript>(); m && !o->pendingDestroy())
            return m;
    return nullptr;
}

void MiniGameScript::start() {
    stop = true;
    doOnce = false;
}

void MiniGameScript::update() {
    dispatchPointer();
    // Runs once per start, after the dispatch, so a touch handled in this same frame still finds
    // `stop` set.
    if (!doOnce && !flow::GameManager::rateUsActive) {
        stop = false;
        doOnce = true;
    }
}

void MiniGameScript::OnTouchBegin() {
    storePointerPosition();
    // Touches under a pop-up that paused the game belong to the pop-up.
    if (stop || throwObjects.empty() || paused())
        return;
    engine::GameObject* item = hitTest(throwObjects);
    if (!item)
        return;
    selectedItem = item;
    // Blocks a second pick while this one is carried.
    stop = true;
    playButtonClick();
    setSortingLayer(*item, flow::kDragLayer);
    engine::log::info("minigame Script");
    previousPosition = item->position();
    lastPosition = previousPosition;
}

void MiniGameScript::OnTouchMoved() {
    engine::GameObject* item = selectedItem.get();
    if (!item)
        return;
    const bool moved = moveSelectedToPointer();
    const bool listed =
        std::find(throwObjects.begin(), throwObjects.end(), item) != throwObjects.end();
    if (moved && listed && point && boundsOverlap(*point, *item)) {
        // load() clears the selection, so lifting the finger afterwards does not send the
        // projectile back to the pile.
        load(*item);
        return;
    }
    lastPosition = item->position();
}

void MiniGameScript::OnTouchEnded() {
    engine::GameObject* item = selectedItem.get();
    if (!item)
        return;
    item->setPosition(previousPosition);
    setSortingLayer(*item, flow::kDefaultLayer);
    flow::stopLoop();
    selectedItem = engine::ObjRef();
    stop = false;
}

void MiniGameScript::load(engine::GameObject& projectile) {
    selectedItem = engine::ObjRef();  // `stop` stays set through the load
    const engine::ObjRef ref = &projectile;
    engine::tween::rotateBy(projectile, kLoadTurn, kLoadSeconds);
    // The callback holds a reference instead of a pointer: if the projectile is gone when the move
    // ends, loaded() is skipped.
    engine::tween::move(projectile, point->position(), kLoadSeconds).then([this, ref] {
        if (engine::GameObject* p = ref.get())
            loaded(*p);
    });
}

void MiniGameScript::loaded(engine::GameObject& projectile) {
    setSortingLayer(projectile, flow::kDefaultLayer);
    if (sling* s = projectiles::slingOf(projectile))
        s->loaded();
    sling::stop = false;
    if (auto* spring = projectile.get<engine::SpringJoint2D>())
        spring->enabled = true;
    // Replaces the freeze-all set after a hit, so the spring can move the body while it still
    // cannot spin.
    projectiles::setConstraints(projectile, engine::RigidBody2D::FreezeRotation);
    // Only the loaded projectile keeps its colliders; the target's halt() turns the others back
    // on.
    for (const engine::ObjRef& r : throwObjects)
        if (r && r->name != projectile.name)
            projectiles::setColliders({r}, false);
    engine::setShown(rubber, false);
    if (slingBack)
        slingBack->enabled = true;
    if (slingFront)
        slingFront->enabled = true;
    enabled = false;
    // Must be cleared here: `doOnce` stays true, so update() will not unlock picking again when
    // the controller is re-enabled.
    stop = false;
}

void MiniGameScript::bind(engine::Binder<MiniGameScript>& b) {
    bindControllerFields(b);
    b.field("throwObjects", &MiniGameScript::throwObjects);
    b.field("point", &MiniGameScript::point);
    b.field("slingFront", &MiniGameScript::slingFront);
    b.field("slingBack", &MiniGameScript::slingBack);
    b.field("rubber", &MiniGameScript::rubber);
    b.field("doOnce", &MiniGameScript::doOnce);
}

}  // namespace scenes
