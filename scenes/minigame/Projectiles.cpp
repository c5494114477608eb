/*
 * Small helpers that change one projectile or a list of them and keep no state of their own. Null
 * entries and missing components are tolerated.
 */
#include "scenes/minigame/Projectiles.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/RigidBody2D.h"
#include "scenes/minigame/Sling.h"

namespace scenes::projectiles {

// Compares names, not object identity, so names must be unique for the index to pick the right
// projectile.
int indexByName(const std::vector<engine::ObjRef>& list, const std::string& name) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (const engine::GameObject* o = list[i].get(); o && o->name == name)
            return static_cast<int>(i);
    return -1;
}

// A null entry yields a zero vector instead of being skipped, so index i here matches index i in
// the list.
std::vector<engine::Vec3> positionsOf(const std::vector<engine::ObjRef>& list) {
    std::vector<engine::Vec3> out;
    out.reserve(list.size());
    for (const engine::ObjRef& r : list)
        out.push_back(r ? r->position() : engine::Vec3{});
    return out;
}

void putBack(engine::GameObject& projectile, engine::Vec3 place) {
    projectile.setPosition(place);
    projectile.setRotation(0);
    // Without this the body would keep its flight speed after being moved.
    if (auto* rb = projectile.get<engine::RigidBody2D>())
        rb->setVelocity({0, 0});
}

void setConstraints(engine::GameObject& projectile, int bits) {
    if (auto* rb = projectile.get<engine::RigidBody2D>())
        rb->setConstraints(bits);
}

void setColliders(const std::vector<engine::ObjRef>& list, bool on,
                  const engine::GameObject* except) {
    for (const engine::ObjRef& r : list) {
        engine::GameObject* o = r.get();
        if (!o || o == except)
            continue;
        for (engine::Collider2D* c : o->getAll<engine::Collider2D>())
            c->enabled = on;
    }
}

sling* slingOf(const engine::GameObject& projectile) {
    return projectile.get<sling>();
}

}  // namespace scenes::projectiles
