// The Box2D world behind rigid bodies, colliders and spring joints. Bodies
// are made for a scene once it has a rigid body; contacts are buffered during
// the step and handed to behaviours after it, never inside Box2D's callback.
#pragma once

#include <memory>

#include "engine/core/Math.h"

class b2World;

namespace engine {

class World;
class GameObject;

class Physics {
  public:
    Physics();
    ~Physics();
    static constexpr float kFixedStep = 1.0f / 50.0f;
    Vec2 gravity{0, -9.81f};

    /// Runs the fixed steps due for this frame's game time, then delivers contacts.
    void step(World& world, float gameDt);
    /// An object is being destroyed: its bodies and joints go first.
    void forget(GameObject& obj);
    /// Drops every body (a scene is being replaced).
    void reset();
    /// Layers that never collide with each other.
    void ignoreLayerCollision(int a, int b, bool ignore = true);
    bool layersCollide(int a, int b) const;
    b2World* box2d();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
