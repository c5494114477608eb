/*
 * Gives scenes a shared way to handle touches, dragging, hints and the end of the scene. Each
 * update turns the pointer's state into at most one touch handler call, then matches the hints to
 * the result. A drag begins with pickUp, continues through dragStep and ends in snapBack or
 * acceptDrop, with selectedItem and stop carrying its state between them. TaskComplete closes the
 * scene by bringing out the next button after a delay.
 */
#include "flow/SceneController.h"

#include "engine/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "flow/BackKey.h"
#include "flow/SceneObjects.h"
#include "flow/SoundManager.h"

namespace flow {

// --- scene start ---

void SceneController::setMultiTouch(bool on) {
    engine::Engine::get().input().multiTouch = on;
}

// --- hints ---

Hints& SceneController::hint() {
    return Hints::of(hints);
}

void SceneController::syncHintsWithTouches() {
    // A drag also sets stop, but the hints must stay to show where to drop, so an item in hand
    // keeps them visible. So does the next button once it is out.
    hint().setBlocked(stop && !selectedItem && !nextButtonOut_);
}

void SceneController::resumeTouches() {
    stop = false;
    syncHintsWithTouches();
}

void SceneController::update() {
    // The pointer comes first because its handlers may change stop and selectedItem, and the hints
    // should follow this frame's values.
    dispatchPointer();
    syncHintsWithTouches();
}

// --- pointer ---

void SceneController::dispatchPointer() {
    // The back key's pop-up is over the scene: its touches are the pop-up's.
    if (backkey::pausesTheScene())
        return;
    const engine::Input& input = engine::Engine::get().input();
    if (input.pointerPressed())
        OnTouchBegin();
    else if (input.pointerReleased())
        OnTouchEnded();
    else if (input.pointerHeld())
        OnTouchMoved();
}

void SceneController::storePointerPosition() {
    location = pointerWorldPosition();
}

void SceneController::OnTouchBegin() {
    storePointerPosition();
}

void SceneController::OnTouchEnded() {
    if (selectedItem)
        snapBack();
}

// --- hit tests ---

bool SceneController::isHit(const engine::GameObject* candidate) const {
    return colliderContains(candidate, location);
}

// Where candidates overlap, the earliest in the list wins; -1 means that none was hit.
int SceneController::hitIndex(const std::vector<engine::ObjRef>& candidates) const {
    for (std::size_t i = 0; i < candidates.size(); ++i)
        if (isHit(candidates[i].get()))
            return static_cast<int>(i);
    return -1;
}

engine::GameObject* SceneController::hitTest(const std::vector<engine::ObjRef>& candidates) const {
    const int i = hitIndex(candidates);
    return i < 0 ? nullptr : candidates[static_cast<std::size_t>(i)].get();
}

bool SceneController::boundsOverlap(const engine::GameObject& a, const engine::GameObject& b) {
    const engine::Collider2D* ca = liveCollider(a);
    const engine::Collider2D* cb = liveCollider(b);
    // An object without a live collider overlaps nothing.
    return ca && cb && ca->overlapsBounds(*cb);
}

// --- drag ---

void SceneController::setSortingLayer(engine::GameObject& root, const std::string& layer) {
    for (engine::SpriteRenderer* r : root.getInChildren<engine::SpriteRenderer>())
        r->sortingLayer = layer;
}

void SceneController::pickUp(engine::GameObject& item, const char* layer) {
    selectedItem = &item;
    stop = true;
    playButtonClick();
    setAnimatorEnabled(&item, false);
    setSortingLayer(item, layer);
    // Kept for the way back: snapBack returns the item here, as does acceptDrop when backToPickUp
    // is set.
    previousPosition = item.position();
}

bool SceneController::moveSelectedToPointer() {
    engine::GameObject* item = selectedItem.get();
    if (!item)
        return false;
    storePointerPosition();
    item->setPosition(location);
    // This only compares with lastPosition; dragStep is what moves that value on.
    return engine::distance(lastPosition, item->position()) != 0;
}

int SceneController::overlapIndex(const std::vector<engine::ObjRef>& targets) const {
    const engine::GameObject* item = selectedItem.get();
    if (!item)
        return -1;
    for (std::size_t i = 0; i < targets.size(); ++i)
        if (const engine::GameObject* t = targets[i].get(); t && boundsOverlap(*item, *t))
            return static_cast<int>(i);
    return -1;
}

// Returns the index of the first target the item touches, or -1. Targets are tested only if the
// item has moved. On a hit lastPosition is left as it was, so if the caller doesn't end the drag,
// a resting pointer still counts as moved and the same target is reported again next time.
int SceneController::dragStep(const std::vector<engine::ObjRef>& targets) {
    if (!selectedItem)
        return -1;
    if (moveSelectedToPointer()) {
        const int hit = overlapIndex(targets);
        if (hit >= 0)
            return hit;
    }
    lastPosition = selectedItem->position();
    return -1;
}

void SceneController::settle(engine::GameObject& item, const DropEnd& end) {
    auto one = [&end](engine::GameObject& o) {
        // AsItIs leaves the animator alone, Restart enables it, and any other value disables it. A
        // null layer keeps the current sorting layer.
        if (end.animation != AfterDrop::AsItIs)
            setAnimatorEnabled(&o, end.animation == AfterDrop::Restart);
        if (end.layer)
            setSortingLayer(o, end.layer);
    };
    one(item);
    for (const engine::ObjRef& member : end.group)
        if (engine::GameObject* o = member.get(); o && o != &item)
            one(*o);
}

void SceneController::snapBack(const DropEnd& end, const std::function<void()>& indicators) {
    engine::GameObject* item = selectedItem.get();
    if (item) {
        item->setPosition(previousPosition);
        // The callback runs with the item back in place but not yet settled, and not at all if the
        // item is gone.
        if (indicators)
            indicators();
        settle(*item, end);
    }
    // These run even when the item has vanished during the drag; otherwise stop would stay set.
    stopLoop();
    selectedItem = engine::ObjRef();
    stop = false;
}

engine::GameObject* SceneController::acceptDrop(const DropEnd& end) {
    engine::GameObject* item = selectedItem.get();
    selectedItem = engine::ObjRef();
    // Without touchesWork, stop stays set; with nothing in hand the next sync then hides the hints
    // until something such as resumeTouches clears it.
    if (end.touchesWork)
        stop = false;
    if (!item)
        return nullptr;
    if (end.backToPickUp)
        item->setPosition(previousPosition);
    settle(*item, end);
    return item;
}

// --- end of a task, end of the scene ---

void SceneController::playButtonClick() {
    if (SoundManager* hub = SoundManager::instance)
        hub->PlayEffect(hub->buttonClick);
}

void SceneController::completeTask(const engine::GameObject& finished) {
    if (engine::ParticleSystem* ps = completePS.get()) {
        // The effect is moved before it plays, so its burst starts at the finished object.
        ps->object().setPosition(finished.position());
        ps->play();
    }
    playEffect(completeSound);
}

void SceneController::TaskComplete() {
    playEffect(endSound);
    if (engine::ParticleSystem* ps = endPS.get())
        ps->play();
    // An empty cheer list plays no cheer; the next button must still come.
    if (SoundManager* hub = SoundManager::instance)
        playRandomEffect(hub->arrayOfCheerUps);
    startRoutine(nextScene());
}

engine::Routine SceneController::nextScene() {
    co_await engine::wait(1.0f);
    if (button)
        button->setActive(true);
    // Set before the hints return: stop may still be on, and without this flag the next update
    // would block them again.
    nextButtonOut_ = true;
    hint().setBlocked(false);
    // clear also switches the arrow off, so it has to come before pointAtNextButton.
    hint().clear();
    hint().pointAtNextButton();
}

}  // namespace flow
