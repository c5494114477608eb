// (being written)
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody2D.h"
namespace engine {
struct Physics::Impl {};
Physics::Physics() : impl_(std::make_unique<Impl>()) {}
Physics::~Physics() = default;
void Physics::step(World&, float) {}
void Physics::forget(GameObject&) {}
void Physics::reset() {}
void Physics::ignoreLayerCollision(int, int, bool) {}
bool Physics::layersCollide(int, int) const {
    return true;
}
b2World* Physics::box2d() {
    return nullptr;
}
RigidBody2D::~RigidBody2D() = default;
void RigidBody2D::setKinematic(bool k) {
    type = k ? Type::Kinematic : Type::Dynamic;
}
Vec2 RigidBody2D::velocity() const {
    return {};
}
void RigidBody2D::setVelocity(Vec2) {}
void RigidBody2D::addImpulse(Vec2) {}
float RigidBody2D::angularVelocity() const {
    return 0;
}
void RigidBody2D::setAngularVelocity(float) {}
SpringJoint2D::~SpringJoint2D() = default;
}  // namespace engine
