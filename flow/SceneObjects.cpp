/*
 * Finds the pointer in the world and what lies under it, and hides and restores rows of objects.
 * Hit tests go through liveCollider, which filters out whatever is inactive or disabled. hideAll
 * and showAllBut are a pair: both need the same list in the same order, since only positions are
 * remembered.
 */
#include "flow/SceneObjects.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Animator.h"

namespace flow {

engine::Vec3 pointerWorldPosition() {
    engine::Engine& e = engine::Engine::get();
    engine::Vec3 p = e.camera().screenToWorld(e.input().pointerScreen());
    p.z = 0;
    return p;
}

const engine::Collider2D* liveCollider(const engine::GameObject& object) {
    if (!object.activeInHierarchy())
        return nullptr;
    const engine::Collider2D* c = object.get<engine::Collider2D>();
    return c && c->enabled ? c : nullptr;
}

bool colliderContains(const engine::GameObject* object, engine::Vec3 point) {
    const engine::Collider2D* c = object ? liveCollider(*object) : nullptr;
    return c && c->bounds().contains(point);
}

void setAnimatorEnabled(engine::GameObject* object, bool on) {
    if (!object)
        return;
    if (engine::Animator* a = object->get<engine::Animator>())
        a->enabled = on;
}

void hideAll(const std::vector<engine::ObjRef>& objects, std::vector<int>& alreadyHidden) {
    for (std::size_t i = 0; i < objects.size(); ++i) {
        engine::GameObject* o = objects[i].get();
        if (!o)
            continue;
        // Must be read before setActive below, or every object would count as already hidden. A
        // second hideAll with the same record adds them all, and showAllBut then shows none.
        if (!o->activeSelf())
            alreadyHidden.push_back(static_cast<int>(i));
        o->setActive(false);
    }
}

void showAllBut(const std::vector<engine::ObjRef>& objects, const std::vector<int>& alreadyHidden) {
    for (std::size_t i = 0; i < objects.size(); ++i) {
        // With three objects and {1} recorded, 0 and 2 are shown again.
        const bool stayHidden = std::find(alreadyHidden.begin(), alreadyHidden.end(),
                                          static_cast<int>(i)) != alreadyHidden.end();
        if (!stayHidden)
            engine::setShown(objects[i], true);
    }
}

}  // namespace flow
