// Bodies: one Box2D body per rigid body (or per object of plain colliders),
// kept in line with its object before the steps, stepped with its
// constraints, and written back to its object after them.
#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/DrawnTransform.h"
#include "engine/scene/World.h"

namespace engine {
using namespace physics_detail;

namespace {

b2BodyType box2dType(RigidBody2D::Type t) {
    switch (t) {
        case RigidBody2D::Type::Kinematic:
            return b2_kinematicBody;
        case RigidBody2D::Type::Static:
            return b2_staticBody;
        default:
            return b2_dynamicBody;
    }
}

// The angle is in degrees, as on the scene's objects. Box2D takes radians, so it is divided by
// kDegreesPerRadian wherever it is handed over: 90 becomes about 1.571.
struct Pose {
    Vec2 at;
    float angle = 0;
};

/// Where the body should stand: at its object, or for a kinematic body that
/// follows its drawing, where the animators draw it.
Pose wantedPose(const GameObject& o, const RigidBody2D* rb) {
    // Only a kinematic body can follow its drawing. With the flag set on a dynamic or static one,
    // the object's own pose still counts.
    if (rb && rb->followsDrawing && rb->type == RigidBody2D::Type::Kinematic) {
        const Affine m = drawnTransform(o).matrix;
        return {{m.tx, m.ty}, m.rotationDegrees()};
    }
    return {o.position().xy(), o.rotation()};
}

}  // namespace

// Walks the body's contact edges, where `other` is the body at the far end. With `only` given,
// contacts that don't involve that fixture are skipped. Call it before the body or fixture is
// destroyed or disabled, because Box2D drops the contacts with it and the neighbours could no
// longer be found.
void Physics::Impl::wakeTouching(b2Body* body, const b2Fixture* only) {
    for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) {
        const b2Contact* c = e->contact;
        if (only && c->GetFixtureA() != only && c->GetFixtureB() != only)
            continue;
        e->other->SetAwake(true);
    }
}

GameObject* Physics::Impl::rigidOwnerOf(GameObject& o) {
    for (GameObject* p = &o; p; p = p->parent())
        if (p->get<RigidBody2D>())
            return p;
    return nullptr;
}

Physics::Impl::BodyRec& Physics::Impl::makeBody(GameObject& o, RigidBody2D* rb) {
    b2BodyDef def;
    const Pose pose = wantedPose(o, rb);
    def.position = {pose.at.x, pose.at.y};
    def.angle = pose.angle / kDegreesPerRadian;
    def.type = rb ? box2dType(rb->type) : b2_staticBody;
    if (rb) {
        def.gravityScale = rb->gravityScale;
        def.linearDamping = rb->linearDamping;
        def.angularDamping = rb->angularDamping;
        def.fixedRotation = rb->freezeRotation;
        def.bullet = rb->continuous;
        // Velocities set before there was a body are held on the component. They go into the
        // definition here, and the flags are cleared below so that a body made later doesn't start
        // with them again.
        if (rb->hasPendingVelocity_)
            def.linearVelocity = {rb->pendingVelocity_.x, rb->pendingVelocity_.y};
        if (rb->hasPendingAngularVelocity_)
            def.angularVelocity = rb->pendingAngularVelocity_ / kDegreesPerRadian;
    }
    BodyRec rec;
    rec.body = world->CreateBody(&def);
    rec.rb = rb;
    // Recording the pose the body was made at lets the followObject call that comes next in
    // syncBody find no difference and leave the body alone.
    rec.pos = pose.at;
    rec.angle = pose.angle;
    if (rb) {
        rb->body = rec.body;
        rb->hasPendingVelocity_ = false;
        rb->hasPendingAngularVelocity_ = false;
    }
    // This overwrites whatever record the id had without destroying its Box2D body, so the caller
    // must make sure there is none. The new record starts with massDirty set, so its mass is still
    // to be applied.
    return bodies[o.id()] = rec;
}

void Physics::Impl::applyBodySettings(BodyRec& rec, GameObject& o) {
    b2Body* b = rec.body;
    const bool on = simulated(o);
    if (b->IsEnabled() != on) {
        // Must come before SetEnabled(false), which destroys the body's contacts.
        if (!on)
            wakeTouching(b);
        b->SetEnabled(on);
    }
    RigidBody2D* rb = rec.rb;
    if (!rb)
        return;
    const b2BodyType t = box2dType(rb->type);
    // SetType and SetFixedRotation both make Box2D recompute the mass from the fixtures, which
    // loses the component's mass. The dirty flag has applyMass put it back.
    if (b->GetType() != t) {
        b->SetType(t);
        rec.massDirty = true;
    }
    if (b->IsFixedRotation() != rb->freezeRotation) {
        b->SetFixedRotation(rb->freezeRotation);
        rec.massDirty = true;
    }
    if (b->IsBullet() != rb->continuous)
        b->SetBullet(rb->continuous);
    if (b->GetGravityScale() != rb->gravityScale)
        b->SetGravityScale(rb->gravityScale);
    if (b->GetLinearDamping() != rb->linearDamping)
        b->SetLinearDamping(rb->linearDamping);
    if (b->GetAngularDamping() != rb->angularDamping)
        b->SetAngularDamping(rb->angularDamping);
}

void Physics::Impl::followObject(BodyRec& rec, const GameObject& o) {
    const Pose pose = wantedPose(o, rec.rb);
    // The comparison is with the pose last synced, not with where Box2D has the body. What the
    // simulation moved is stored by writeBack and so isn't mistaken for a move by code, while an
    // object that code shifts by 0.5 is well past the tolerance and takes its body along.
    if (std::fabs(pose.at.x - rec.pos.x) <= kPoseTolerance &&
        std::fabs(pose.at.y - rec.pos.y) <= kPoseTolerance &&
        angleGap(pose.angle, rec.angle) <= 1e-3f)
        return;
    wakeTouching(rec.body);
    rec.body->SetTransform({pose.at.x, pose.at.y}, pose.angle / kDegreesPerRadian);
    // SetTransform doesn't wake the body itself, so a sleeping one put in mid-air would hang
    // there.
    if (rec.body->GetType() != b2_staticBody)
        rec.body->SetAwake(true);
    rec.pos = pose.at;
    rec.angle = pose.angle;
}

bool Physics::Impl::syncBody(GameObject& o, RigidBody2D* rb, World& w) {
    auto it = bodies.find(o.id());
    // The second test catches a component whose body pointer doesn't name this record's body, even
    // if its address is the one recorded.
    if (it != bodies.end() && (it->second.rb != rb || (rb && rb->body != it->second.body))) {
        // rbAlive is false because the recorded component may already be deleted and must not be
        // written to.
        destroyBody(o.id(), false, &w);  // the rigid body was replaced or removed
        it = bodies.end();
    }
    if (it == bodies.end()) {
        // Only a missing body is refused here. An object that goes inactive later keeps its body,
        // and applyBodySettings switches it off.
        if (!simulated(o))
            return false;
        makeBody(o, rb);
        it = bodies.find(o.id());
    }
    it->second.seen = pass;
    applyBodySettings(it->second, o);
    followObject(it->second, o);
    return true;
}

void Physics::Impl::destroyBody(ObjectId owner, bool rbAlive, const World* w) {
    auto it = bodies.find(owner);
    if (it == bodies.end())
        return;
    // Joints go first: DestroyBody would free those attached to the body and leave their records
    // with dangling pointers.
    destroyJointsOf(owner, w);
    // Lists are keyed by collider object, and a body may carry colliders of several objects, so
    // every list is searched. The records are simply dropped, since DestroyBody frees the fixtures
    // themselves.
    for (auto& [id, list] : fixtures)
        std::erase_if(list, [&](const FixtureRec& f) { return f.owner == owner; });
    if (rbAlive && it->second.rb)
        it->second.rb->body = nullptr;
    wakeTouching(it->second.body);
    world->DestroyBody(it->second.body);
    bodies.erase(it);
}

// Fixtures have density 1, so ResetMassData yields their area as mass. The component's mass then
// replaces it and the inertia grows in proportion: a 2 by 1 box has mass 2, so a wanted mass of 6
// triples its inertia.
void Physics::Impl::applyMass(BodyRec& rec) {
    rec.massDirty = false;
    b2Body* b = rec.body;
    if (!rec.rb || b->GetType() != b2_dynamicBody)
        return;
    b->ResetMassData();
    b2MassData md;
    b->GetMassData(&md);
    // The floor keeps the mass above zero, as SetMassData turns zero or less into 1.
    const float mass = std::max(rec.rb->mass, 1e-4f);
    if (md.mass > 0) {
        md.I *= mass / md.mass;
    } else {
        // With no fixtures there is no shape to derive inertia from, so a tenth of the mass is
        // used: mass 2 gives 0.2.
        md.center = {0, 0};
        md.I = mass * 0.1f;
    }
    md.mass = mass;
    b->SetMassData(&md);
}

void Physics::Impl::applyPendingImpulse(BodyRec& rec) {
    RigidBody2D* rb = rec.rb;
    if (!rb || (rb->pendingImpulse_.x == 0 && rb->pendingImpulse_.y == 0))
        return;
    // Other body types don't react to impulses. Theirs is discarded by the reset below, which also
    // keeps a dynamic body from getting the same impulse twice.
    if (rec.body->GetType() == b2_dynamicBody)
        rec.body->ApplyLinearImpulseToCenter({rb->pendingImpulse_.x, rb->pendingImpulse_.y}, true);
    rb->pendingImpulse_ = {};
}

void Physics::Impl::fixedStep() {
    struct Frozen {
        b2Body* body;
        bool x, y;
        b2Vec2 at;
    };
    // Box2D has no per-axis lock: a frozen axis keeps its place and loses
    // its speed around each step.
    std::vector<Frozen> frozen;
    for (auto& [id, rec] : bodies) {
        RigidBody2D* rb = rec.rb;
        if (!rb || rec.body->GetType() != b2_dynamicBody || !rec.body->IsEnabled())
            continue;
        // Box2D still turns a fixed-rotation body by a spin given to it.
        if (rb->freezeRotation && rec.body->GetAngularVelocity() != 0)
            rec.body->SetAngularVelocity(0);
        if (!rb->freezePositionX && !rb->freezePositionY)
            continue;
        b2Vec2 v = rec.body->GetLinearVelocity();
        // Clearing the speed before the step keeps the body from carrying it into the solver. It
        // is cleared again afterwards because gravity, joints and contacts can add speed during
        // the step.
        if (rb->freezePositionX)
            v.x = 0;
        if (rb->freezePositionY)
            v.y = 0;
        rec.body->SetLinearVelocity(v);
        frozen.push_back(
            {rec.body, rb->freezePositionX, rb->freezePositionY, rec.body->GetPosition()});
    }
    world->Step(kFixedStep, kVelocityIterations, kPositionIterations);
    ++steps;
    for (const Frozen& f : frozen) {
        b2Vec2 p = f.body->GetPosition();
        b2Vec2 v = f.body->GetLinearVelocity();
        // A body frozen in x at 4 and pushed to 4.2 returns to 4, while its y keeps what the step
        // gave it.
        if (f.x) {
            p.x = f.at.x;
            v.x = 0;
        }
        if (f.y) {
            p.y = f.at.y;
            v.y = 0;
        }
        f.body->SetTransform(p, f.body->GetAngle());
        f.body->SetLinearVelocity(v);
    }
}

void Physics::Impl::writeBack(World& w) {
    for (auto& [id, rec] : bodies) {
        if (!rec.rb || rec.body->GetType() == b2_staticBody || !rec.body->IsEnabled())
            continue;
        // A body that follows its drawing never moves its object.
        if (rec.rb->followsDrawing && rec.body->GetType() == b2_kinematicBody)
            continue;
        GameObject* o = w.find(id);
        if (!o || o->pendingDestroy())
            continue;
        const b2Vec2 p = rec.body->GetPosition();
        const float a = normalizeDegrees(rec.body->GetAngle() * kDegreesPerRadian);
        // Objects are written only when they really moved or turned, so a resting body leaves its
        // object untouched.
        const bool moved = std::fabs(p.x - rec.pos.x) > kPoseTolerance ||
                           std::fabs(p.y - rec.pos.y) > kPoseTolerance;
        const bool turned = angleGap(a, rec.angle) > 1e-3f;
        if (moved)
            o->setPosition({p.x, p.y, o->position().z});
        if (turned)
            o->setRotation(a);
        if (moved || turned) {
            // The pose is read back from the object rather than taken from Box2D. Any rounding in
            // the setters is then part of the record, and followObject won't take it for a move by
            // code.
            rec.pos = o->position().xy();
            rec.angle = o->rotation();
        }
    }
}

}  // namespace engine
