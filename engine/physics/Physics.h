// The Box2D world behind rigid bodies, colliders and spring joints. Bodies
// are made for a scene once it has a rigid body; contacts are buffered during
// the step and handed to behaviours after it, never inside Box2D's callback.
//
// Each frame `step`:
//   1. brings the Box2D world in line with the scene: bodies for new rigid
//      bodies, fixtures for colliders (rebuilt when their shape, scale or
//      place on the body changed), joints for enabled springs; bodies of
//      objects that are inactive are switched off; objects moved by code
//      (kinematic bodies, put-backs) are moved in Box2D too, and kinematic
//      bodies that follow their drawing stand where their animators draw them;
//   2. runs the fixed steps due (an accumulator of game time);
//   3. writes dynamic and kinematic bodies' positions and rotations back to
//      their objects;
//   4. delivers "contact began" once per pair of objects to the behaviours of
//      both (Behaviour::onContactBegin with the other body's object). An object
//      destroyed during delivery gets no further notifications.
// Layers: an object's `layer` (0 to 31) filters its colliders; layers collide
// unless told otherwise with ignoreLayerCollision (a scene file's "physics"
// section sets the table when it loads).
// The parts live one concept a file: see engine/physics/PhysicsWorld.h.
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
    static constexpr float kFixedStep = 1.0f / 60.0f;
    /// A long frame runs at most this many steps; the rest of the time is dropped.
    static constexpr int kMaxStepsPerFrame = 8;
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
    /// Every layer meets every other again (a new scene sets its own table).
    void collideAllLayers();
    b2World* box2d();
    /// Fixed steps run since the start (or the last reset).
    long long stepsRun() const;

  public:
    struct Impl;  ///< engine/physics/PhysicsWorld.h

  private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
