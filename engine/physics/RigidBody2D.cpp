/*
 * Carries a body's type, freeze switches and motion between game code and Box2D. Until the physics
 * world has set the body pointer, velocities and impulses wait in the pending fields; once it is
 * set, the same calls go straight to Box2D. Angular speeds are degrees on the outside and radians
 * inside Box2D.
 */
#include "engine/physics/RigidBody2D.h"

#include <box2d/box2d.h>

namespace engine {
namespace {
// About 57.3: multiply when reading from Box2D, divide when writing, so 180 degrees per second
// goes in as pi.
constexpr float kDegreesPerRadian = 180.0f / b2_pi;
}

// The physics world owns bodies and joints; it notices a component that went
// away at its next step (or through Physics::forget when the object goes).
RigidBody2D::~RigidBody2D() = default;
SpringJoint2D::~SpringJoint2D() = default;

void RigidBody2D::setKinematic(bool k) {
    type = k ? Type::Kinematic : Type::Dynamic;
}

void RigidBody2D::setConstraints(int bits) {
    // A switch whose bit is absent is cleared: 5 (1 + 4) freezes x and rotation and frees y.
    freezePositionX = (bits & FreezePositionX) != 0;
    freezePositionY = (bits & FreezePositionY) != 0;
    freezeRotation = (bits & FreezeRotation) != 0;
}

int RigidBody2D::constraints() const {
    return (freezePositionX ? FreezePositionX : 0) | (freezePositionY ? FreezePositionY : 0) |
           (freezeRotation ? FreezeRotation : 0);
}

Vec2 RigidBody2D::velocity() const {
    if (body) {
        const b2Vec2 v = body->GetLinearVelocity();
        return {v.x, v.y};
    }
    return hasPendingVelocity_ ? pendingVelocity_ : Vec2{};
}

void RigidBody2D::setVelocity(Vec2 v) {
    if (body) {
        body->SetLinearVelocity({v.x, v.y});
        // Zero leaves a sleeping body asleep.
        if (v.x != 0 || v.y != 0)
            body->SetAwake(true);
        return;
    }
    pendingVelocity_ = v;
    hasPendingVelocity_ = true;
}

void RigidBody2D::addImpulse(Vec2 impulse) {
    if (body) {
        body->ApplyLinearImpulseToCenter({impulse.x, impulse.y}, true);
        return;
    }
    // Impulses add up while waiting, whereas a later waiting velocity replaces the earlier one.
    pendingImpulse_.x += impulse.x;
    pendingImpulse_.y += impulse.y;
}

float RigidBody2D::angularVelocity() const {
    if (body)
        return body->GetAngularVelocity() * kDegreesPerRadian;
    return hasPendingAngularVelocity_ ? pendingAngularVelocity_ : 0;
}

void RigidBody2D::setAngularVelocity(float degreesPerSecond) {
    if (body) {
        body->SetAngularVelocity(degreesPerSecond / kDegreesPerRadian);
        if (degreesPerSecond != 0)
            body->SetAwake(true);
        return;
    }
    pendingAngularVelocity_ = degreesPerSecond;
    hasPendingAngularVelocity_ = true;
}

}  // namespace engine
