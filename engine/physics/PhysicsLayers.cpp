// Layers: every object's `layer` (0 to 31) filters its colliders through one
// table of which layers meet, all 32 of them, more than Box2D's 16 filter
// bits could tell apart. A scene file sets the table when it loads.
#include "engine/physics/PhysicsWorld.h"

namespace engine {
using namespace physics_detail;

namespace physics_detail {
int clampLayer(int layer) {
    return (layer < 0 || layer >= kLayers) ? 0 : layer;
}
}  // namespace physics_detail

void Physics::Impl::collideAllLayers() {
    for (auto& row : collide)
        for (bool& meet : row)
            if (!meet) {
                meet = true;
                refilterAll = true;
            }
}

void Physics::Impl::setLayersCollide(int a, int b, bool meet) {
    a = clampLayer(a);
    b = clampLayer(b);
    if (collide[a][b] == meet)
        return;
    collide[a][b] = collide[b][a] = meet;
    refilterAll = true;
}

bool Physics::Impl::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
    const auto* a = reinterpret_cast<const FixtureTag*>(fa->GetUserData().pointer);
    const auto* b = reinterpret_cast<const FixtureTag*>(fb->GetUserData().pointer);
    return !a || !b || collide[a->layer][b->layer];
}

void Physics::ignoreLayerCollision(int a, int b, bool ignore) {
    impl_->setLayersCollide(a, b, !ignore);
}

bool Physics::layersCollide(int a, int b) const {
    return impl_->collide[clampLayer(a)][clampLayer(b)];
}

void Physics::collideAllLayers() {
    impl_->collideAllLayers();
}

}  // namespace engine
