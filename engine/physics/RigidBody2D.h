// A 2D rigid body on Box2D, and a spring joint between two bodies.
//
// The physics world makes a body for every object with a RigidBody2D once the
// scene has one; colliders on that object (and on children without a body of
// their own) become its fixtures; colliders on no body become static bodies.
// Changes to these fields are picked up before the next fixed step.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

class b2Body;
class b2Joint;

namespace engine {

class RigidBody2D : public Component {
  public:
    enum class Type { Dynamic, Kinematic, Static };
    /// Constraint bits, as scenes and tools write them (7 freezes everything).
    enum Constraint { FreezePositionX = 1, FreezePositionY = 2, FreezeRotation = 4 };
    ~RigidBody2D() override;

    Type type = Type::Dynamic;
    float gravityScale = 1;
    float mass = 1;  ///< kilograms, whatever the collider sizes
    float linearDamping = 0, angularDamping = 0.05f;
    bool freezeRotation = false;
    bool freezePositionX = false, freezePositionY = false;
    /// Continuous collision against every body, moving ones included: a fast
    /// body cannot pass through a thin wall or a moving target between two
    /// steps. (Against still bodies Box2D does this for every body.)
    bool continuous = false;
    /// Kinematic only: the body stands where its object is drawn, animators
    /// included, so a target that an animation moves is hit where it is seen.
    /// The object's own transform is never changed by the body.
    bool followsDrawing = false;

    bool isKinematic() const { return type == Type::Kinematic; }
    /// Kinematic bodies follow their object (moved by code); dynamic ones are moved by physics.
    void setKinematic(bool k);
    /// Sets the three freeze switches from constraint bits.
    void setConstraints(int bits);
    int constraints() const;

    /// World units per second; kept until the body exists.
    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    void addImpulse(Vec2 impulse);
    /// Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);

    b2Body* body = nullptr;  ///< owned by the physics world; null until created

  private:
    friend class Physics;
    Vec2 pendingVelocity_;
    bool hasPendingVelocity_ = false;
    Vec2 pendingImpulse_;
    float pendingAngularVelocity_ = 0;
    bool hasPendingAngularVelocity_ = false;
};

/// A spring between this object's body and another body (or a world point):
/// it pulls and pushes towards its rest length like a Box2D distance joint
/// with a soft spring. A frequency of 0 makes it a rigid rod.
class SpringJoint2D : public Component {
  public:
    ~SpringJoint2D() override;
    ObjRef connectedBody;      ///< the other object's rigid body; none pins to the world anchor
    Vec2 anchor;               ///< local to this body
    Vec2 connectedAnchor;      ///< local to the other body, or world when none
    float distance = 0;        ///< rest length
    bool autoDistance = true;  ///< rest length measured each time the joint is made
    float frequency = 2;       ///< Hz
    float dampingRatio = 0.3f;
    bool enabled = true;

    b2Joint* joint = nullptr;  ///< owned by the physics world
};

}  // namespace engine
