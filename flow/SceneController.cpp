#include "flow/SceneController.h"

#include "engine/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "flow/BackKey.h"
#include "flow/SceneObjects.h"
#include "flow/SoundManager.h"

namespace flow {

// --- scene start ---

void SceneController::setCameraAspect(float aspect) {
    engine::Engine::get().camera().aspect = aspect;
}

void SceneController::setMultiTouch(bool on) {
    engine::Engine::get().input().multiTouch = on;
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
    previousPosition = item.position();
}

bool SceneController::moveSelectedToPointer() {
    engine::GameObject* item = selectedItem.get();
    if (!item)
        return false;
    storePointerPosition();
    item->setPosition(location);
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

void SceneController::snapBack(const std::function<void()>& indicators) {
    engine::GameObject* item = selectedItem.get();
    if (item) {
        item->setPosition(previousPosition);
        if (indicators)
            indicators();
        setAnimatorEnabled(item, true);
        setSortingLayer(*item, kDefaultLayer);
    }
    stopLoop();
    selectedItem = engine::ObjRef();
    stop = false;
}

// --- end of a task, end of the scene ---

void SceneController::playButtonClick() {
    if (SoundManager* hub = SoundManager::instance)
        hub->PlayEffect(hub->buttonClick);
}

void SceneController::completeTask(const engine::GameObject& finished) {
    if (engine::ParticleSystem* ps = completePS.get()) {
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
}

}  // namespace flow
