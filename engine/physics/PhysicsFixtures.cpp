// Fixtures: each enabled collider's box or circle on the body that carries
// it, rebuilt when its shape, scale or place on the body changed.
#include <algorithm>
#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
using namespace physics_detail;

namespace physics_detail {

// Corners are compared in order. For circles the unused points stay zero and for boxes the radius
// does, so one comparison serves both shapes.
bool Geometry::near(const Geometry& o) const {
    if (circle != o.circle || std::fabs(radius - o.radius) > kShapeTolerance)
        return false;
    for (std::size_t i = 0; i < points.size(); ++i)
        if (std::fabs(points[i].x - o.points[i].x) > kShapeTolerance ||
            std::fabs(points[i].y - o.points[i].y) > kShapeTolerance)
            return false;
    return true;
}

bool Geometry::degenerate() const {
    if (circle)
        return radius < kSmallestExtent / 2;
    // An affine map turns the box into a parallelogram, so the two edges leaving corner 0 describe
    // all of it.
    const Vec2 e1{points[1].x - points[0].x, points[1].y - points[0].y};
    const Vec2 e2{points[3].x - points[0].x, points[3].y - points[0].y};
    // Box2D cannot make a hull of points that (nearly) lie on one line.
    const float area = std::fabs(e1.x * e2.y - e1.y * e2.x);
    // Length alone isn't enough: sheared edges (1, 0) and (1, 0.00005) are both long, yet their
    // area of 0.00005 is below the limit of 0.0001.
    return std::hypot(e1.x, e1.y) < kSmallestExtent || std::hypot(e2.x, e2.y) < kSmallestExtent ||
           area < kSmallestExtent * kSmallestExtent;
}

Geometry geometryIn(const Collider2D& c, const GameObject& owner) {
    const Vec3 p = owner.position();
    // Box2D bodies have no scale, so the frame is built with scale 1 and the scale ends up in the
    // points. A box of size 1 on an object scaled by 2 gets corners at -1 and 1.
    const Affine bodyFrame = Affine::trs(p.xy(), owner.rotation(), {1, 1});
    const Affine world = c.object().worldMatrix();
    const Affine rel = bodyFrame.inverse() * world;
    Geometry g;
    if (c.shape == Collider2D::Shape::Circle) {
        const Vec2 s = world.scale();
        g.circle = true;
        g.points[0] = rel.apply(c.offset);
        // A circle can't become an ellipse, so the larger axis wins: radius 0.5 under scale (2, 3)
        // gives 1.5.
        g.radius = c.radius * std::max(std::fabs(s.x), std::fabs(s.y));
        return g;
    }
    const float hx = c.size.x / 2, hy = c.size.y / 2;
    const Vec2 o = c.offset;
    g.points = {rel.apply({o.x - hx, o.y - hy}), rel.apply({o.x + hx, o.y - hy}),
                rel.apply({o.x + hx, o.y + hy}), rel.apply({o.x - hx, o.y + hy})};
    return g;
}

}  // namespace physics_detail

void Physics::Impl::destroyFixture(FixtureRec& f) {
    if (!f.fixture)
        return;
    auto b = bodies.find(f.owner);
    // If the owner has no body record, the fixture went with its body, and only the pointer is
    // left to clear.
    if (b != bodies.end()) {
        wakeTouching(b->second.body, f.fixture);
        b->second.body->DestroyFixture(f.fixture);
        // Removing a fixture makes Box2D recompute the mass, so applyMass has to run again.
        b->second.massDirty = true;
    }
    f.fixture = nullptr;
}

void Physics::Impl::syncFixture(Collider2D& c, GameObject& colliderObj, GameObject& owner) {
    auto& list = fixtures[colliderObj.id()];
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const FixtureRec& f) { return f.collider == &c; });
    if (it == list.end()) {
        list.push_back({});
        it = list.end() - 1;
        it->collider = &c;
    }
    FixtureRec& f = *it;
    // Marked before the early returns, so a disabled collider keeps its record and
    // dropUnseenFixtures removes only colliders that weren't visited.
    f.seen = pass;
    const bool wanted = c.enabled && simulated(colliderObj);
    const Geometry g = geometryIn(c, owner);
    // A fixture can't change body or shape in place here, so it is destroyed and made anew below
    // if still wanted.
    if (f.fixture && (!wanted || f.owner != owner.id() || !g.near(f.geometry)))
        destroyFixture(f);
    if (!wanted || g.degenerate())
        return;
    // `at` throws when the owner has no body, so syncBody must have succeeded for the owner first.
    BodyRec& body = bodies.at(owner.id());
    if (!f.fixture) {
        b2PolygonShape box;
        b2CircleShape circle;
        if (g.circle) {
            circle.m_p = {g.points[0].x, g.points[0].y};
            circle.m_radius = g.radius;
        } else {
            b2Vec2 pts[4];
            for (int i = 0; i < 4; ++i)
                pts[i] = {g.points[i].x, g.points[i].y};
            // Set builds the hull itself, so corners whose winding was reversed by a mirroring
            // scale still work.
            box.Set(pts, 4);
        }
        // Box2D keeps the tag's raw address as user data. On the heap it stays put when the vector
        // grows and moves its records.
        if (!f.tag)
            f.tag = std::make_unique<FixtureTag>();
        f.tag->collider = colliderObj.id();
        f.tag->body = owner.id();
        f.tag->layer = clampLayer(colliderObj.layer);
        b2FixtureDef def;
        def.shape = g.circle ? static_cast<const b2Shape*>(&circle) : &box;
        def.density = 1;
        def.friction = c.friction;
        def.restitution = c.bounciness;
        def.isSensor = c.isTrigger;
        def.userData.pointer = reinterpret_cast<uintptr_t>(f.tag.get());
        f.fixture = body.body->CreateFixture(&def);
        f.owner = owner.id();
        f.geometry = g;
        body.massDirty = true;
        return;
    }
    b2Fixture* fx = f.fixture;
    if (fx->GetFriction() != c.friction)
        fx->SetFriction(c.friction);
    if (fx->GetRestitution() != c.bounciness)
        fx->SetRestitution(c.bounciness);
    if (fx->IsSensor() != c.isTrigger)
        fx->SetSensor(c.isTrigger);
    // Refilter has Box2D ask ShouldCollide again for existing contacts. That reads the layer from
    // the tag, so the tag is updated too. With refilterAll the layer may be unchanged but the
    // table isn't.
    if (f.tag->layer != clampLayer(colliderObj.layer) || refilterAll) {
        f.tag->layer = clampLayer(colliderObj.layer);
        fx->Refilter();
    }
}

void Physics::Impl::dropUnseenFixtures() {
    for (auto it = fixtures.begin(); it != fixtures.end();) {
        // Fixtures are destroyed before their records are erased, as the record holds the only
        // pointer used to remove them from the body. Objects left with no records lose their map
        // entry too.
        for (FixtureRec& f : it->second)
            if (f.seen != pass)
                destroyFixture(f);
        std::erase_if(it->second, [&](const FixtureRec& f) { return f.seen != pass; });
        it = it->second.empty() ? fixtures.erase(it) : std::next(it);
    }
}

}  // namespace engine
