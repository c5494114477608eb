// A 2D rigid body on Box2D, and a spring joint between two bodies.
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
    ~RigidBody2D() override;

    Type type = Type::Dynamic;
    float gravityScale = 1;
    float mass = 1;
    float linearDamping = 0, angularDamping = 0.05f;
    bool freezeRotation = false;
    bool freezePositionX = false, freezePositionY = false;

    bool isKinematic() const { return type == Type::Kinematic; }
    void setKinematic(bool k);
    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    void addImpulse(Vec2 impulse);
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);

    b2Body* body = nullptr;  ///< owned by the physics world; null until created

  private:
    friend class Physics;
    Vec2 pendingVelocity_;
    bool hasPendingVelocity_ = false;
};

class SpringJoint2D : public Component {
  public:
    ~SpringJoint2D() override;
    ObjRef connectedBody;  ///< the other object's rigid body; none pins to the world anchor
    Vec2 anchor;           ///< local to this body
    Vec2 connectedAnchor;  ///< local to the other body, or world when none
    float distance = 0;    ///< rest length
    bool autoDistance = true;
    float frequency = 2;  ///< Hz
    float dampingRatio = 0.3f;
    bool enabled = true;

    b2Joint* joint = nullptr;  ///< owned by the physics world
};

}  // namespace engine
