// Inside the physics world: the records that tie scene components to Box2D
// bodies, fixtures and joints. Only engine/physics/*.cpp include this; the
// rest of the engine talks to Physics (Physics.h).
//
// One concept a file:
//   PhysicsBodies.cpp    bodies: made, kept in line with their objects, stepped, written back
//   PhysicsFixtures.cpp  fixtures: a collider's shape on its body
//   PhysicsJoints.cpp    joints: springs between bodies
//   PhysicsContacts.cpp  contacts: buffered in the step, delivered after it
//   PhysicsLayers.cpp    layers: which layers meet
//   Physics.cpp          the frame's step that runs them in order
#pragma once

#include <box2d/box2d.h>

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"

namespace engine {

class Collider2D;
class RigidBody2D;
class SpringJoint2D;
class World;

namespace physics_detail {

constexpr int kLayers = 32;
constexpr float kDegreesPerRadian = 180.0f / b2_pi;
constexpr float kPoseTolerance = 1e-5f;   // object moved by code
constexpr float kShapeTolerance = 1e-4f;  // fixture must be rebuilt
constexpr float kSmallestExtent = 0.01f;  // Box2D refuses thinner polygons
constexpr float kSpringReach = 1e4f;      // how far past its rest length a spring stretches
constexpr int kVelocityIterations = 8, kPositionIterations = 3;

/// A layer number inside 0..31 (anything else counts as 0).
int clampLayer(int layer);
/// Degrees apart, the short way round.
float angleGap(float a, float b);
/// Simulated: active in the hierarchy and not part of a template.
bool simulated(const GameObject& o);

/// What a fixture was built from, in its body's frame: box corners or a circle.
struct Geometry {
    bool circle = false;
    std::array<Vec2, 4> points{};  // box corners; points[0] is the circle's centre
    float radius = 0;

    bool near(const Geometry& o) const;
    /// Too thin or too small for Box2D: no fixture.
    bool degenerate() const;
};

/// The collider's shape in the frame of a body standing at the owner object's
/// world position and rotation (scale of every object on the way included).
Geometry geometryIn(const Collider2D& c, const GameObject& owner);

/// Identifies both ends of a contact without pointers into the scene.
struct FixtureTag {
    ObjectId collider = 0;  ///< the collider's object
    ObjectId body = 0;      ///< the object whose body carries the fixture
    int layer = 0;          ///< the collider object's layer, for the contact filter
};

}  // namespace physics_detail

struct Physics::Impl : b2ContactListener, b2ContactFilter {
    struct BodyRec {
        b2Body* body = nullptr;
        RigidBody2D* rb = nullptr;  ///< null for a static body made for plain colliders
        Vec2 pos;                   ///< the object's pose as last synced
        float angle = 0;
        bool massDirty = true;
        long long seen = 0;
    };
    struct FixtureRec {
        Collider2D* collider = nullptr;
        ObjectId owner = 0;
        b2Fixture* fixture = nullptr;
        physics_detail::Geometry geometry;
        std::unique_ptr<physics_detail::FixtureTag> tag;
        long long seen = 0;
    };
    struct JointRec {
        SpringJoint2D* spring = nullptr;
        ObjectId owner = 0, other = 0;  ///< other 0: pinned to the world
        b2DistanceJoint* joint = nullptr;
        Vec2 anchor, connectedAnchor;
        float distance = 0;
        bool autoDistance = true;
        bool rigid = false;
        long long seen = 0;
    };
    struct ContactPair {
        physics_detail::FixtureTag a, b;
    };

    std::unique_ptr<b2World> world;
    b2Body* ground = nullptr;
    float accumulator = 0;
    long long steps = 0;
    long long pass = 0;
    bool refilterAll = false;  ///< the layer table changed
    std::array<std::array<bool, physics_detail::kLayers>, physics_detail::kLayers> collide{};
    std::unordered_map<ObjectId, BodyRec> bodies;                    // by owner object
    std::unordered_map<ObjectId, std::vector<FixtureRec>> fixtures;  // by collider object
    std::vector<JointRec> joints;
    /// The scene's objects, refilled at each sync (kept to spare an allocation a frame).
    std::vector<GameObject*> sceneObjects;
    std::vector<ContactPair> contacts;

    Impl();
    void makeWorld();
    /// Brings Box2D in line with the scene (Physics.cpp). False when nothing simulates.
    bool sync(World& w);

    // --- layers (PhysicsLayers.cpp) ---
    void collideAllLayers();
    void setLayersCollide(int a, int b, bool collide);
    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override;

    // --- bodies (PhysicsBodies.cpp) ---
    /// Wakes the bodies resting on a body (or on one of its fixtures) that is
    /// about to go away, move or switch off: Box2D leaves them asleep in the air.
    static void wakeTouching(b2Body* body, const b2Fixture* only = nullptr);
    /// The nearest object, itself or a parent, with a rigid body; null when none.
    static GameObject* rigidOwnerOf(GameObject& o);
    BodyRec& makeBody(GameObject& o, RigidBody2D* rb);
    void applyBodySettings(BodyRec& rec, GameObject& o);
    /// Moves the body where code put its object (or its drawing) since the last sync.
    void followObject(BodyRec& rec, const GameObject& o);
    /// The object's body: replaced when its component changed, made when
    /// missing, then brought in line and marked seen. False while the object
    /// is not simulated and has no body.
    bool syncBody(GameObject& o, RigidBody2D* rb, World& w);
    /// Destroys an owner's body with its fixtures and joints. `rbAlive` says
    /// whether the record's component may still be written to.
    void destroyBody(ObjectId owner, bool rbAlive, const World* w);
    void applyMass(BodyRec& rec);
    /// Impulses given before the body existed, now that its mass is known.
    static void applyPendingImpulse(BodyRec& rec);
    void fixedStep();
    void writeBack(World& w);

    // --- fixtures (PhysicsFixtures.cpp) ---
    void syncFixture(Collider2D& c, GameObject& colliderObj, GameObject& owner);
    void destroyFixture(FixtureRec& f);
    /// Fixtures not seen in this pass are gone.
    void dropUnseenFixtures();

    // --- joints (PhysicsJoints.cpp) ---
    /// The spring component a record was made for, if it still exists.
    SpringJoint2D* liveSpring(const JointRec& j, const World& w) const;
    void destroyJoint(JointRec& j, const World* w);
    void destroyJointsOf(ObjectId id, const World* w);
    void syncSpring(SpringJoint2D& s, GameObject& o, const World& w);
    /// Joints whose component was not seen in this pass are gone.
    void dropUnseenJoints();

    // --- contacts (PhysicsContacts.cpp) ---
    /// Box2D calls this inside Step: only remember who touched.
    void BeginContact(b2Contact* contact) override;
    void deliver(World& w);
};

}  // namespace engine
