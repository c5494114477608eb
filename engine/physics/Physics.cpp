// The frame's physics step: sync the scene into Box2D (bodies, fixtures,
// joints), run the fixed steps due, write poses back, deliver contacts.
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/scene/World.h"

namespace engine {
using namespace physics_detail;

namespace physics_detail {

// The difference lands in [0, 360), then the longer way round is folded: 350 against 10 gives 340,
// then 20.
float angleGap(float a, float b) {
    const float d = std::fabs(normalizeDegrees(a - b));
    return std::min(d, 360.0f - d);
}

// A template anywhere up the parent chain keeps an object out of the simulation, even an active
// one.
bool simulated(const GameObject& o) {
    if (!o.activeInHierarchy())
        return false;
    for (const GameObject* p = &o; p; p = p->parent())
        if (p->isTemplate)
            return false;
    return true;
}

}  // namespace physics_detail

Physics::Impl::Impl() {
    for (auto& row : collide)
        row.fill(true);
    makeWorld();
}

void Physics::Impl::makeWorld() {
    world = std::make_unique<b2World>(b2Vec2{0, -9.81f});
    world->SetContactListener(this);
    world->SetContactFilter(this);
    b2BodyDef def;
    ground = world->CreateBody(&def);
}

// Each sync takes a new pass number, and a body record not marked with it is destroyed. The order
// matters: fixtures need their bodies, masses need the fixtures, and springs need the bodies they
// join. Returns false when no body is left to simulate.
bool Physics::Impl::sync(World& w) {
    ++pass;
    w.objectsInto(sceneObjects);
    const std::vector<GameObject*>& objs = sceneObjects;
    const bool anyBody = std::any_of(objs.begin(), objs.end(),
                                     [](const GameObject* o) { return o->get<RigidBody2D>(); });
    // If bodies remain from an earlier pass, the work goes on even with no rigid body in the
    // scene, so that they get removed.
    if (!anyBody && bodies.empty())
        return false;

    if (anyBody) {
        // 1. bodies for rigid bodies
        for (GameObject* o : objs)
            if (RigidBody2D* rb = o->get<RigidBody2D>())
                syncBody(*o, rb, w);
        // 2. fixtures; colliders on no body stand on a static body of their own
        for (GameObject* o : objs) {
            const std::vector<Collider2D*> colliders = o->getAll<Collider2D>();
            if (colliders.empty())
                continue;
            GameObject* owner = rigidOwnerOf(*o);
            if (owner && !bodies.count(owner->id()))
                continue;  // its body is not made yet (inactive)
            if (!owner) {
                if (!syncBody(*o, nullptr, w))
                    continue;
                owner = o;
            }
            for (Collider2D* c : colliders)
                syncFixture(*c, *o, *owner);
        }
    }

    // 3. what was not seen is gone: fixtures, then bodies
    dropUnseenFixtures();
    // Ids are gathered first so that destroyBody() does not run while the map is being walked.
    std::vector<ObjectId> stale;
    for (auto& [id, rec] : bodies)
        if (rec.seen != pass)
            stale.push_back(id);
    for (ObjectId id : stale)
        destroyBody(id, false, &w);

    // 4. masses once the fixtures are known
    for (auto& [id, rec] : bodies) {
        if (rec.massDirty)
            applyMass(rec);
        if (rec.seen == pass)
            applyPendingImpulse(rec);
    }
    refilterAll = false;

    // 5. springs
    if (anyBody)
        for (GameObject* o : objs)
            for (SpringJoint2D* s : o->getAll<SpringJoint2D>())
                syncSpring(*s, *o, w);
    dropUnseenJoints();
    return !bodies.empty();
}

Physics::Physics() : impl_(std::make_unique<Impl>()) {}
Physics::~Physics() {
    reset();
}

void Physics::step(World& world, float gameDt) {
    Impl& m = *impl_;
    if (!m.sync(world)) {
        // Leftover time is dropped, so it cannot add to the steps run when a body appears later.
        m.accumulator = 0;
        return;
    }
    m.world->SetGravity({gravity.x, gravity.y});
    m.accumulator += std::max(gameDt, 0.0f);
    int n = 0;
    // A hair of slack so 1/60 s frames run exactly one 1/60 s step despite rounding.
    while (m.accumulator + 1e-6f >= kFixedStep && n < kMaxStepsPerFrame) {
        m.fixedStep();
        // The slack can start a step a hair early, so the remainder is held at zero.
        m.accumulator = std::max(0.0f, m.accumulator - kFixedStep);
        ++n;
    }
    // At the cap the backlog is cut to one step at most, so a slow frame does not leave a growing
    // debt to those after it.
    if (n == kMaxStepsPerFrame)
        m.accumulator = std::min(m.accumulator, kFixedStep);
    if (n > 0)
        m.writeBack(world);
    m.deliver(world);
}

// Goes from joints to fixtures to the body, because Box2D destroys a body's fixtures and joints
// along with it, which would leave these records pointing at freed memory.
void Physics::forget(GameObject& obj) {
    Impl& m = *impl_;
    const ObjectId id = obj.id();
    // Springs on this object or pulling at it: their components are still alive.
    for (auto& j : m.joints)
        if (j.owner == id || j.other == id)
            m.destroyJoint(j, &obj.world());
    // Erased after the loop, since removing records inside it would disturb the walk over the
    // vector.
    std::erase_if(m.joints, [](const Impl::JointRec& j) { return !j.joint; });
    if (auto it = m.fixtures.find(id); it != m.fixtures.end()) {
        for (auto& f : it->second)
            m.destroyFixture(f);
        m.fixtures.erase(it);
    }
    if (auto it = m.bodies.find(id); it != m.bodies.end()) {
        // The stored pointer is only compared here, so a RigidBody2D already removed from the
        // object or replaced counts as not alive.
        const bool alive = it->second.rb && obj.get<RigidBody2D>() == it->second.rb;
        m.destroyBody(id, alive, &obj.world());
    }
}

void Physics::reset() {
    Impl& m = *impl_;
    // Components that still exist lose their Box2D pointers before the world owning those bodies
    // and joints is freed. A record whose object is gone, or now has another RigidBody2D, is
    // skipped.
    if (World* w = World::current()) {
        for (auto& [id, rec] : m.bodies)
            if (GameObject* o = w->find(id); o && rec.rb && o->get<RigidBody2D>() == rec.rb)
                rec.rb->body = nullptr;
        for (auto& j : m.joints)
            if (SpringJoint2D* s = m.liveSpring(j, *w))
                s->joint = nullptr;
    }
    m.joints.clear();
    m.fixtures.clear();
    m.bodies.clear();
    m.contacts.clear();
    m.accumulator = 0;
    m.steps = 0;
    m.world.reset();
    m.makeWorld();
}

b2World* Physics::box2d() {
    return impl_->world.get();
}

long long Physics::stepsRun() const {
    return impl_->steps;
}

}  // namespace engine
