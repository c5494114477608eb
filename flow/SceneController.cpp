#include "flow/SceneController.h"

#include "engine/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "flow/RandomChoice.h"
#include "flow/SoundManager.h"

namespace flow {
namespace {

/// The object's 2D collider while it takes part in hit tests, or null.
const engine::Collider2D* liveCollider(const engine::GameObject& o) {
    if (!o.activeInHierarchy())
        return nullptr;
    const engine::Collider2D* c = o.get<engine::Collider2D>();
    return c && c->enabled ? c : nullptr;
}

}  // namespace

// --- scene start ---

void SceneController::setCameraAspect(float aspect) {
    engine::Engine::get().camera().aspect = aspect;
}

void SceneController::setMultiTouch(bool on) {
    engine::Engine::get().input().multiTouch = on;
}

// --- pointer ---

void SceneController::dispatchPointer() {
    const engine::Input& input = engine::Engine::get().input();
    if (input.pointerPressed())
        OnTouchBegin();
    else if (input.pointerReleased())
        OnTouchEnded();
    else if (input.pointerHeld())
        OnTouchMoved();
}

engine::Vec3 SceneController::pointerPosition() {
    engine::Engine& e = engine::Engine::get();
    engine::Vec3 p = e.camera().screenToWorld(e.input().pointerScreen());
    p.z = 0;
    return p;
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
    const engine::Collider2D* c = candidate ? liveCollider(*candidate) : nullptr;
    return c && c->bounds().contains(location);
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
    return ca && cb && ca->bounds().overlaps(cb->bounds());
}

// --- drag ---

void SceneController::setSortingLayer(engine::GameObject& root, const std::string& layer) {
    for (engine::SpriteRenderer* r : root.getInChildren<engine::SpriteRenderer>())
        r->sortingLayer = layer;
}

void SceneController::setAnimatorEnabled(engine::GameObject& item, bool on) {
    if (engine::Animator* a = item.get<engine::Animator>())
        a->enabled = on;
}

void SceneController::pickUp(engine::GameObject& item) {
    selectedItem = &item;
    stop = true;
    playButtonClick();
    setAnimatorEnabled(item, false);
    setSortingLayer(item, kDragLayer);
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
        setAnimatorEnabled(*item, true);
        setSortingLayer(*item, kDefaultLayer);
    }
    if (SoundManager::instance)
        SoundManager::instance->StopLoop();
    selectedItem = engine::ObjRef();
    stop = false;
}

// --- end of a task, end of the scene ---

void SceneController::playEffect(const engine::AudioClip* clip) {
    if (SoundManager::instance)
        SoundManager::instance->PlayEffect(clip);
}

void SceneController::playButtonClick() {
    if (SoundManager::instance)
        playEffect(SoundManager::instance->buttonClick);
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
        if (auto* cheer = randomElement(hub->arrayOfCheerUps))
            hub->PlayEffect(*cheer);
    startRoutine(nextScene());
}

engine::Routine SceneController::nextScene() {
    co_await engine::wait(1.0f);
    if (button)
        button->setActive(true);
}

}  // namespace flow
