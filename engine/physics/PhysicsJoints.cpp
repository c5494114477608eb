// Joints: a Box2D distance joint with a soft spring for each enabled
// SpringJoint2D whose two bodies exist, remade when its ends or lengths change.
#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/scene/World.h"

namespace engine {
using namespace physics_detail;

SpringJoint2D* Physics::Impl::liveSpring(const JointRec& j, const World& w) const {
    GameObject* o = w.find(j.owner);
    if (!o)
        return nullptr;
    for (SpringJoint2D* s : o->getAll<SpringJoint2D>())
        if (s == j.spring)
            return s;
    return nullptr;
}

void Physics::Impl::destroyJoint(JointRec& j, const World* w) {
    if (j.joint) {
        world->DestroyJoint(j.joint);
        if (w)
            if (SpringJoint2D* s = liveSpring(j, *w))
                s->joint = nullptr;
    }
    j.joint = nullptr;
}

void Physics::Impl::destroyJointsOf(ObjectId id, const World* w) {
    for (auto& j : joints)
        if (j.owner == id || j.other == id)
            destroyJoint(j, w);
    std::erase_if(joints, [](const JointRec& j) { return !j.joint; });
}

void Physics::Impl::syncSpring(SpringJoint2D& s, GameObject& o, const World& w) {
    auto it = std::find_if(joints.begin(), joints.end(),
                           [&](const JointRec& j) { return j.spring == &s && j.owner == o.id(); });
    if (it == joints.end()) {
        joints.push_back({});
        it = joints.end() - 1;
        it->spring = &s;
        it->owner = o.id();
    }
    JointRec& j = *it;
    j.seen = pass;

    auto own = bodies.find(o.id());
    GameObject* other = s.connectedBody.get();
    auto otherRec = other ? bodies.find(other->id()) : bodies.end();
    const bool otherOk =
        other ? (otherRec != bodies.end() && otherRec->second.rb && simulated(*other))
              : s.connectedBody.id() == 0;
    const bool wanted = s.enabled && simulated(o) && own != bodies.end() && own->second.rb &&
                        otherOk && (!other || other != &o);
    const ObjectId otherId = other ? other->id() : 0;
    const bool rigid = s.frequency <= 0;
    const bool same = j.other == otherId && j.anchor.x == s.anchor.x && j.anchor.y == s.anchor.y &&
                      j.connectedAnchor.x == s.connectedAnchor.x &&
                      j.connectedAnchor.y == s.connectedAnchor.y &&
                      j.autoDistance == s.autoDistance && j.rigid == rigid &&
                      (s.autoDistance || j.distance == s.distance);
    if (j.joint && (!wanted || !same))
        destroyJoint(j, &w);
    if (!wanted)
        return;
    b2Body* a = own->second.body;
    b2Body* b = other ? otherRec->second.body : ground;
    if (!j.joint) {
        const Vec2 wa = o.worldMatrix().apply(s.anchor);
        const Vec2 wb = other ? other->worldMatrix().apply(s.connectedAnchor) : s.connectedAnchor;
        const float measured = std::hypot(wa.x - wb.x, wa.y - wb.y);
        if (s.autoDistance)
            s.distance = measured;
        b2DistanceJointDef def;
        def.bodyA = a;
        def.bodyB = b;
        def.localAnchorA = a->GetLocalPoint({wa.x, wa.y});
        def.localAnchorB = b->GetLocalPoint({wb.x, wb.y});
        def.length = std::max(s.distance, b2_linearSlop);
        // A spring needs room to stretch and squeeze: with equal minimum
        // and maximum lengths Box2D holds the bodies as a rigid rod.
        def.minLength = rigid ? def.length : 0.0f;
        // The far limit is finite: at FLT_MAX Box2D's limit bias overflows and a
        // spring between two bodies that cannot move turns the positions to NaN.
        def.maxLength = rigid ? def.length : def.length + kSpringReach;
        def.collideConnected = false;
        j.joint = static_cast<b2DistanceJoint*>(world->CreateJoint(&def));
        j.other = otherId;
        j.anchor = s.anchor;
        j.connectedAnchor = s.connectedAnchor;
        j.distance = s.distance;
        j.autoDistance = s.autoDistance;
        j.rigid = rigid;
        s.joint = j.joint;
        a->SetAwake(true);
        b->SetAwake(true);
    }
    // Stiffness from the bodies' real masses, again each frame: a body that
    // turned kinematic and back changes what the spring has to move.
    if (!rigid) {
        float stiffness = 0, damping = 0;
        b2LinearStiffness(stiffness, damping, s.frequency, s.dampingRatio, a, b);
        j.joint->SetStiffness(stiffness);
        j.joint->SetDamping(damping);
    }
}

void Physics::Impl::dropUnseenJoints() {
    for (auto& j : joints)
        if (j.seen != pass)
            destroyJoint(j, nullptr);  // its component is gone
    std::erase_if(joints, [&](const JointRec& j) { return j.seen != pass; });
}

}  // namespace engine
