#include "engine/physics/Physics.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

constexpr int kLayers = 32;
constexpr float kDegreesPerRadian = 180.0f / b2_pi;
constexpr float kPoseTolerance = 1e-5f;   // object moved by code
constexpr float kShapeTolerance = 1e-4f;  // fixture must be rebuilt
constexpr float kSmallestExtent = 0.01f;  // Box2D refuses thinner polygons
constexpr float kSpringReach = 1e4f;      // how far past its rest length a spring stretches
constexpr int kVelocityIterations = 8, kPositionIterations = 3;

int clampLayer(int layer) {
    return (layer < 0 || layer >= kLayers) ? 0 : layer;
}

/// Degrees apart, the short way round.
float angleGap(float a, float b) {
    const float d = std::fabs(normalizeDegrees(a - b));
    return std::min(d, 360.0f - d);
}

/// Simulated: active in the hierarchy and not part of a template.
bool simulated(const GameObject& o) {
    if (!o.activeInHierarchy())
        return false;
    for (const GameObject* p = &o; p; p = p->parent())
        if (p->isTemplate)
            return false;
    return true;
}

/// What a fixture was built from, in its body's frame: box corners or a circle.
struct Geometry {
    bool circle = false;
    std::array<Vec2, 4> points{};  // box corners; points[0] is the circle's centre
    float radius = 0;

    bool near(const Geometry& o) const {
        if (circle != o.circle || std::fabs(radius - o.radius) > kShapeTolerance)
            return false;
        for (std::size_t i = 0; i < points.size(); ++i)
            if (std::fabs(points[i].x - o.points[i].x) > kShapeTolerance ||
                std::fabs(points[i].y - o.points[i].y) > kShapeTolerance)
                return false;
        return true;
    }
    /// Too thin or too small for Box2D: no fixture.
    bool degenerate() const {
        if (circle)
            return radius < kSmallestExtent / 2;
        const Vec2 e1{points[1].x - points[0].x, points[1].y - points[0].y};
        const Vec2 e2{points[3].x - points[0].x, points[3].y - points[0].y};
        // Box2D cannot make a hull of points that (nearly) lie on one line.
        const float area = std::fabs(e1.x * e2.y - e1.y * e2.x);
        return std::hypot(e1.x, e1.y) < kSmallestExtent ||
               std::hypot(e2.x, e2.y) < kSmallestExtent || area < kSmallestExtent * kSmallestExtent;
    }
};

/// The collider's shape in the frame of a body standing at the owner object's
/// world position and rotation (scale of every object on the way included).
Geometry geometryIn(const Collider2D& c, const GameObject& owner) {
    const Vec3 p = owner.position();
    const Affine bodyFrame = Affine::trs(p.xy(), owner.rotation(), {1, 1});
    const Affine world = c.object().worldMatrix();
    const Affine rel = bodyFrame.inverse() * world;
    Geometry g;
    if (c.shape == Collider2D::Shape::Circle) {
        const Vec2 s = world.scale();
        g.circle = true;
        g.points[0] = rel.apply(c.offset);
        g.radius = c.radius * std::max(std::fabs(s.x), std::fabs(s.y));
        return g;
    }
    const float hx = c.size.x / 2, hy = c.size.y / 2;
    const Vec2 o = c.offset;
    g.points = {rel.apply({o.x - hx, o.y - hy}), rel.apply({o.x + hx, o.y - hy}),
                rel.apply({o.x + hx, o.y + hy}), rel.apply({o.x - hx, o.y + hy})};
    return g;
}

/// Identifies both ends of a contact without pointers into the scene.
struct FixtureTag {
    ObjectId collider = 0;  ///< the collider's object
    ObjectId body = 0;      ///< the object whose body carries the fixture
    int layer = 0;          ///< the collider object's layer, for the contact filter
};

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

}  // namespace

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
        Geometry geometry;
        std::unique_ptr<FixtureTag> tag;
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
        FixtureTag a, b;
    };

    std::unique_ptr<b2World> world;
    b2Body* ground = nullptr;
    float accumulator = 0;
    long long steps = 0;
    long long pass = 0;
    bool refilterAll = false;  ///< the layer table changed
    std::array<std::array<bool, kLayers>, kLayers> collide{};
    std::unordered_map<ObjectId, BodyRec> bodies;                    // by owner object
    std::unordered_map<ObjectId, std::vector<FixtureRec>> fixtures;  // by collider object
    std::vector<JointRec> joints;
    /// The scene's objects, refilled at each sync (kept to spare an allocation a frame).
    std::vector<GameObject*> sceneObjects;
    std::vector<ContactPair> contacts;

    Impl() {
        for (auto& row : collide)
            row.fill(true);
        makeWorld();
    }

    void makeWorld() {
        world = std::make_unique<b2World>(b2Vec2{0, -9.81f});
        world->SetContactListener(this);
        world->SetContactFilter(this);
        b2BodyDef def;
        ground = world->CreateBody(&def);
    }

    // Layers decide which fixtures meet (all 32 of them, more than Box2D's
    // 16 filter bits could tell apart).
    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        const auto* a = reinterpret_cast<const FixtureTag*>(fa->GetUserData().pointer);
        const auto* b = reinterpret_cast<const FixtureTag*>(fb->GetUserData().pointer);
        return !a || !b || collide[a->layer][b->layer];
    }

    // Box2D calls this inside Step: only remember who touched.
    void BeginContact(b2Contact* contact) override {
        const auto* a =
            reinterpret_cast<const FixtureTag*>(contact->GetFixtureA()->GetUserData().pointer);
        const auto* b =
            reinterpret_cast<const FixtureTag*>(contact->GetFixtureB()->GetUserData().pointer);
        if (a && b)
            contacts.push_back({*a, *b});
    }

    // --- records --------------------------------------------------------

    /// Wakes the bodies resting on a body (or on one of its fixtures) that is
    /// about to go away, move or switch off: Box2D leaves them asleep in the air.
    static void wakeTouching(b2Body* body, const b2Fixture* only = nullptr) {
        for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) {
            const b2Contact* c = e->contact;
            if (only && c->GetFixtureA() != only && c->GetFixtureB() != only)
                continue;
            e->other->SetAwake(true);
        }
    }

    /// The spring component a record was made for, if it still exists.
    SpringJoint2D* liveSpring(const JointRec& j, const World& w) const {
        GameObject* o = w.find(j.owner);
        if (!o)
            return nullptr;
        for (SpringJoint2D* s : o->getAll<SpringJoint2D>())
            if (s == j.spring)
                return s;
        return nullptr;
    }

    void destroyJoint(JointRec& j, const World* w) {
        if (j.joint) {
            world->DestroyJoint(j.joint);
            if (w)
                if (SpringJoint2D* s = liveSpring(j, *w))
                    s->joint = nullptr;
        }
        j.joint = nullptr;
    }

    void destroyJointsOf(ObjectId id, const World* w) {
        for (auto& j : joints)
            if (j.owner == id || j.other == id)
                destroyJoint(j, w);
        std::erase_if(joints, [](const JointRec& j) { return !j.joint; });
    }

    /// Destroys an owner's body with its fixtures and joints. `rbAlive` says
    /// whether the record's component may still be written to.
    void destroyBody(ObjectId owner, bool rbAlive, const World* w) {
        auto it = bodies.find(owner);
        if (it == bodies.end())
            return;
        destroyJointsOf(owner, w);
        for (auto& [id, list] : fixtures)
            std::erase_if(list, [&](const FixtureRec& f) { return f.owner == owner; });
        if (rbAlive && it->second.rb)
            it->second.rb->body = nullptr;
        wakeTouching(it->second.body);
        world->DestroyBody(it->second.body);
        bodies.erase(it);
    }

    void destroyFixture(FixtureRec& f) {
        if (!f.fixture)
            return;
        auto b = bodies.find(f.owner);
        if (b != bodies.end()) {
            wakeTouching(b->second.body, f.fixture);
            b->second.body->DestroyFixture(f.fixture);
            b->second.massDirty = true;
        }
        f.fixture = nullptr;
    }

    // --- sync, before the steps ------------------------------------------

    BodyRec& makeBody(GameObject& o, RigidBody2D* rb) {
        b2BodyDef def;
        const Vec3 p = o.position();
        def.position = {p.x, p.y};
        def.angle = o.rotation() / kDegreesPerRadian;
        def.type = rb ? box2dType(rb->type) : b2_staticBody;
        if (rb) {
            def.gravityScale = rb->gravityScale;
            def.linearDamping = rb->linearDamping;
            def.angularDamping = rb->angularDamping;
            def.fixedRotation = rb->freezeRotation;
            if (rb->hasPendingVelocity_)
                def.linearVelocity = {rb->pendingVelocity_.x, rb->pendingVelocity_.y};
            if (rb->hasPendingAngularVelocity_)
                def.angularVelocity = rb->pendingAngularVelocity_ / kDegreesPerRadian;
        }
        BodyRec rec;
        rec.body = world->CreateBody(&def);
        rec.rb = rb;
        rec.pos = p.xy();
        rec.angle = o.rotation();
        if (rb) {
            rb->body = rec.body;
            rb->hasPendingVelocity_ = false;
            rb->hasPendingAngularVelocity_ = false;
        }
        return bodies[o.id()] = rec;
    }

    void applyBodySettings(BodyRec& rec, GameObject& o) {
        b2Body* b = rec.body;
        const bool on = simulated(o);
        if (b->IsEnabled() != on) {
            if (!on)
                wakeTouching(b);
            b->SetEnabled(on);
        }
        RigidBody2D* rb = rec.rb;
        if (!rb)
            return;
        const b2BodyType t = box2dType(rb->type);
        if (b->GetType() != t) {
            b->SetType(t);
            rec.massDirty = true;
        }
        if (b->IsFixedRotation() != rb->freezeRotation) {
            b->SetFixedRotation(rb->freezeRotation);
            rec.massDirty = true;
        }
        if (b->GetGravityScale() != rb->gravityScale)
            b->SetGravityScale(rb->gravityScale);
        if (b->GetLinearDamping() != rb->linearDamping)
            b->SetLinearDamping(rb->linearDamping);
        if (b->GetAngularDamping() != rb->angularDamping)
            b->SetAngularDamping(rb->angularDamping);
    }

    /// Moves the body where code put its object since the last sync.
    void followObject(BodyRec& rec, const GameObject& o) {
        const Vec3 p = o.position();
        const float a = o.rotation();
        if (std::fabs(p.x - rec.pos.x) <= kPoseTolerance &&
            std::fabs(p.y - rec.pos.y) <= kPoseTolerance && angleGap(a, rec.angle) <= 1e-3f)
            return;
        wakeTouching(rec.body);
        rec.body->SetTransform({p.x, p.y}, a / kDegreesPerRadian);
        if (rec.body->GetType() != b2_staticBody)
            rec.body->SetAwake(true);
        rec.pos = p.xy();
        rec.angle = a;
    }

    /// The nearest object, itself or a parent, with a rigid body; null when none.
    static GameObject* rigidOwnerOf(GameObject& o) {
        for (GameObject* p = &o; p; p = p->parent())
            if (p->get<RigidBody2D>())
                return p;
        return nullptr;
    }

    void syncFixture(Collider2D& c, GameObject& colliderObj, GameObject& owner) {
        auto& list = fixtures[colliderObj.id()];
        auto it = std::find_if(list.begin(), list.end(),
                               [&](const FixtureRec& f) { return f.collider == &c; });
        if (it == list.end()) {
            list.push_back({});
            it = list.end() - 1;
            it->collider = &c;
        }
        FixtureRec& f = *it;
        f.seen = pass;
        const bool wanted = c.enabled && simulated(colliderObj);
        const Geometry g = geometryIn(c, owner);
        if (f.fixture && (!wanted || f.owner != owner.id() || !g.near(f.geometry)))
            destroyFixture(f);
        if (!wanted || g.degenerate())
            return;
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
                box.Set(pts, 4);
            }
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
        if (f.tag->layer != clampLayer(colliderObj.layer) || refilterAll) {
            f.tag->layer = clampLayer(colliderObj.layer);
            fx->Refilter();
        }
    }

    void applyMass(BodyRec& rec) {
        rec.massDirty = false;
        b2Body* b = rec.body;
        if (!rec.rb || b->GetType() != b2_dynamicBody)
            return;
        b->ResetMassData();
        b2MassData md;
        b->GetMassData(&md);
        const float mass = std::max(rec.rb->mass, 1e-4f);
        if (md.mass > 0) {
            md.I *= mass / md.mass;
        } else {
            md.center = {0, 0};
            md.I = mass * 0.1f;
        }
        md.mass = mass;
        b->SetMassData(&md);
    }

    void syncSpring(SpringJoint2D& s, GameObject& o, const World& w) {
        auto it = std::find_if(joints.begin(), joints.end(), [&](const JointRec& j) {
            return j.spring == &s && j.owner == o.id();
        });
        if (it == joints.end()) {
            joints.push_back({});
            it = joints.end() - 1;
            it->spring = &s;
            it->owner = o.id();
        }
        JointRec& j = *it;
        j.seen = pass;

        auto own = bodies.find(o.id());
        GameObject* other = s.connectedBody.get();
        auto otherRec = other ? bodies.find(other->id()) : bodies.end();
        const bool otherOk =
            other ? (otherRec != bodies.end() && otherRec->second.rb && simulated(*other))
                  : s.connectedBody.id() == 0;
        const bool wanted = s.enabled && simulated(o) && own != bodies.end() && own->second.rb &&
                            otherOk && (!other || other != &o);
        const ObjectId otherId = other ? other->id() : 0;
        const bool rigid = s.frequency <= 0;
        const bool same = j.other == otherId && j.anchor.x == s.anchor.x &&
                          j.anchor.y == s.anchor.y && j.connectedAnchor.x == s.connectedAnchor.x &&
                          j.connectedAnchor.y == s.connectedAnchor.y &&
                          j.autoDistance == s.autoDistance && j.rigid == rigid &&
                          (s.autoDistance || j.distance == s.distance);
        if (j.joint && (!wanted || !same))
            destroyJoint(j, &w);
        if (!wanted)
            return;
        b2Body* a = own->second.body;
        b2Body* b = other ? otherRec->second.body : ground;
        if (!j.joint) {
            const Vec2 wa = o.worldMatrix().apply(s.anchor);
            const Vec2 wb =
                other ? other->worldMatrix().apply(s.connectedAnchor) : s.connectedAnchor;
            const float measured = std::hypot(wa.x - wb.x, wa.y - wb.y);
            if (s.autoDistance)
                s.distance = measured;
            b2DistanceJointDef def;
            def.bodyA = a;
            def.bodyB = b;
            def.localAnchorA = a->GetLocalPoint({wa.x, wa.y});
            def.localAnchorB = b->GetLocalPoint({wb.x, wb.y});
            def.length = std::max(s.distance, b2_linearSlop);
            // A spring needs room to stretch and squeeze: with equal minimum
            // and maximum lengths Box2D holds the bodies as a rigid rod.
            def.minLength = rigid ? def.length : 0.0f;
            // The far limit is finite: at FLT_MAX Box2D's limit bias overflows and a
            // spring between two bodies that cannot move turns the positions to NaN.
            def.maxLength = rigid ? def.length : def.length + kSpringReach;
            def.collideConnected = false;
            j.joint = static_cast<b2DistanceJoint*>(world->CreateJoint(&def));
            j.other = otherId;
            j.anchor = s.anchor;
            j.connectedAnchor = s.connectedAnchor;
            j.distance = s.distance;
            j.autoDistance = s.autoDistance;
            j.rigid = rigid;
            s.joint = j.joint;
            a->SetAwake(true);
            b->SetAwake(true);
        }
        // Stiffness from the bodies' real masses, again each frame: a body that
        // turned kinematic and back changes what the spring has to move.
        if (!rigid) {
            float stiffness = 0, damping = 0;
            b2LinearStiffness(stiffness, damping, s.frequency, s.dampingRatio, a, b);
            j.joint->SetStiffness(stiffness);
            j.joint->SetDamping(damping);
        }
    }

    /// The object's body (of its rigid body, or when `rb` is null the static
    /// body of its plain colliders): replaced when its component changed, made
    /// when missing, then brought in line with the object and marked seen.
    /// False while the object is not simulated and has no body.
    bool syncBody(GameObject& o, RigidBody2D* rb, World& w) {
        auto it = bodies.find(o.id());
        if (it != bodies.end() && (it->second.rb != rb || (rb && rb->body != it->second.body))) {
            destroyBody(o.id(), false, &w);  // the rigid body was replaced or removed
            it = bodies.end();
        }
        if (it == bodies.end()) {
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

    /// Brings Box2D in line with the scene. False when nothing simulates.
    bool sync(World& w) {
        ++pass;
        w.objectsInto(sceneObjects);
        const std::vector<GameObject*>& objs = sceneObjects;
        bool anyBody = false;
        for (GameObject* o : objs)
            if (o->get<RigidBody2D>()) {
                anyBody = true;
                break;
            }
        if (!anyBody && bodies.empty())
            return false;

        // 1. bodies for rigid bodies
        if (anyBody)
            for (GameObject* o : objs) {
                if (RigidBody2D* rb = o->get<RigidBody2D>())
                    syncBody(*o, rb, w);
            }

        // 2. fixtures; colliders on no body stand on a static body of their own
        if (anyBody)
            for (GameObject* o : objs) {
                const std::vector<Collider2D*> colliders = o->getAll<Collider2D>();
                if (colliders.empty())
                    continue;
                GameObject* owner = rigidOwnerOf(*o);
                if (owner && !bodies.count(owner->id()))
                    continue;  // its body is not made yet (inactive)
                if (!owner) {
                    if (!syncBody(*o, nullptr, w))
                        continue;
                    owner = o;
                }
                for (Collider2D* c : colliders)
                    syncFixture(*c, *o, *owner);
            }

        // 3. what was not seen is gone: fixtures, then bodies
        for (auto it = fixtures.begin(); it != fixtures.end();) {
            for (FixtureRec& f : it->second)
                if (f.seen != pass)
                    destroyFixture(f);
            std::erase_if(it->second, [&](const FixtureRec& f) { return f.seen != pass; });
            it = it->second.empty() ? fixtures.erase(it) : std::next(it);
        }
        std::vector<ObjectId> stale;
        for (auto& [id, rec] : bodies)
            if (rec.seen != pass)
                stale.push_back(id);
        for (ObjectId id : stale)
            destroyBody(id, false, &w);

        // 4. masses once the fixtures are known
        for (auto& [id, rec] : bodies) {
            if (rec.massDirty)
                applyMass(rec);
            // Impulses given before the body existed, now that its mass is known.
            RigidBody2D* rb = rec.rb;
            if (rb && rec.seen == pass &&
                (rb->pendingImpulse_.x != 0 || rb->pendingImpulse_.y != 0)) {
                if (rec.body->GetType() == b2_dynamicBody)
                    rec.body->ApplyLinearImpulseToCenter(
                        {rb->pendingImpulse_.x, rb->pendingImpulse_.y}, true);
                rb->pendingImpulse_ = {};
            }
        }
        refilterAll = false;

        // 5. springs
        if (anyBody)
            for (GameObject* o : objs)
                for (SpringJoint2D* s : o->getAll<SpringJoint2D>())
                    syncSpring(*s, *o, w);
        for (auto& j : joints)
            if (j.seen != pass)
                destroyJoint(j, nullptr);  // its component is gone
        std::erase_if(joints, [&](const JointRec& j) { return j.seen != pass; });
        return !bodies.empty();
    }

    // --- the steps ------------------------------------------------------

    struct Frozen {
        b2Body* body;
        bool x, y;
        b2Vec2 at;
    };

    void fixedStep() {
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

    void writeBack(World& w) {
        for (auto& [id, rec] : bodies) {
            if (!rec.rb || rec.body->GetType() == b2_staticBody || !rec.body->IsEnabled())
                continue;
            GameObject* o = w.find(id);
            if (!o || o->pendingDestroy())
                continue;
            const b2Vec2 p = rec.body->GetPosition();
            const float a = normalizeDegrees(rec.body->GetAngle() * kDegreesPerRadian);
            const bool moved = std::fabs(p.x - rec.pos.x) > kPoseTolerance ||
                               std::fabs(p.y - rec.pos.y) > kPoseTolerance;
            const bool turned = angleGap(a, rec.angle) > 1e-3f;
            if (moved)
                o->setPosition({p.x, p.y, o->position().z});
            if (turned)
                o->setRotation(a);
            if (moved || turned) {
                rec.pos = o->position().xy();
                rec.angle = o->rotation();
            }
        }
    }

    // --- contacts, after the steps ----------------------------------------

    static bool live(const GameObject* o) { return o && !o->pendingDestroy(); }

    void deliver(World& w) {
        if (contacts.empty())
            return;
        const std::vector<ContactPair> pairs = std::move(contacts);
        contacts.clear();
        // Each receiver hears about each other object once, however many
        // fixtures or steps the contact began in.
        std::vector<std::pair<ObjectId, ObjectId>> messages;
        std::set<std::pair<ObjectId, ObjectId>> sent;
        auto add = [&](ObjectId receiver, ObjectId other) {
            if (receiver != other && sent.insert({receiver, other}).second)
                messages.push_back({receiver, other});
        };
        for (const ContactPair& c : pairs) {
            add(c.a.collider, c.b.body);
            add(c.a.body, c.b.body);
            add(c.b.collider, c.a.body);
            add(c.b.body, c.a.body);
        }
        for (const auto& [receiverId, otherId] : messages) {
            GameObject* receiver = w.find(receiverId);
            if (!live(receiver) || !live(w.find(otherId)))
                continue;
            for (Behaviour* b : receiver->getAll<Behaviour>()) {
                // Earlier notifications may have destroyed either object or
                // removed this behaviour: look again before each call.
                receiver = w.find(receiverId);
                GameObject* other = w.find(otherId);
                if (!live(receiver) || !live(other))
                    break;
                const auto& comps = receiver->components();
                const bool attached = std::any_of(comps.begin(), comps.end(),
                                                  [b](const auto& p) { return p.get() == b; });
                if (attached && b->isActiveAndEnabled())
                    b->onContactBegin(*other);
            }
        }
    }
};

Physics::Physics() : impl_(std::make_unique<Impl>()) {}
Physics::~Physics() {
    reset();
}

void Physics::step(World& world, float gameDt) {
    Impl& m = *impl_;
    if (!m.sync(world)) {
        m.accumulator = 0;
        return;
    }
    m.world->SetGravity({gravity.x, gravity.y});
    m.accumulator += std::max(gameDt, 0.0f);
    int n = 0;
    // A hair of slack so 1/60 s frames run exactly one 1/60 s step despite rounding.
    while (m.accumulator + 1e-6f >= kFixedStep && n < kMaxStepsPerFrame) {
        m.fixedStep();
        m.accumulator = std::max(0.0f, m.accumulator - kFixedStep);
        ++n;
    }
    if (n == kMaxStepsPerFrame)
        m.accumulator = std::min(m.accumulator, kFixedStep);
    if (n > 0)
        m.writeBack(world);
    m.deliver(world);
}

void Physics::forget(GameObject& obj) {
    Impl& m = *impl_;
    const ObjectId id = obj.id();
    // Springs on this object or pulling at it: their components are still alive.
    for (auto& j : m.joints)
        if (j.owner == id || j.other == id)
            m.destroyJoint(j, &obj.world());
    std::erase_if(m.joints, [](const Impl::JointRec& j) { return !j.joint; });
    if (auto it = m.fixtures.find(id); it != m.fixtures.end()) {
        for (auto& f : it->second)
            m.destroyFixture(f);
        m.fixtures.erase(it);
    }
    if (auto it = m.bodies.find(id); it != m.bodies.end()) {
        const bool alive = it->second.rb && obj.get<RigidBody2D>() == it->second.rb;
        m.destroyBody(id, alive, &obj.world());
    }
}

void Physics::reset() {
    Impl& m = *impl_;
    if (World* w = World::current()) {
        for (auto& [id, rec] : m.bodies)
            if (GameObject* o = w->find(id); o && rec.rb && o->get<RigidBody2D>() == rec.rb)
                rec.rb->body = nullptr;
        for (auto& j : m.joints)
            if (SpringJoint2D* s = m.liveSpring(j, *w))
                s->joint = nullptr;
    }
    m.joints.clear();
    m.fixtures.clear();
    m.bodies.clear();
    m.contacts.clear();
    m.accumulator = 0;
    m.steps = 0;
    m.world.reset();
    m.makeWorld();
}

void Physics::ignoreLayerCollision(int a, int b, bool ignore) {
    a = clampLayer(a);
    b = clampLayer(b);
    if (impl_->collide[a][b] == !ignore)
        return;
    impl_->collide[a][b] = impl_->collide[b][a] = !ignore;
    impl_->refilterAll = true;
}

bool Physics::layersCollide(int a, int b) const {
    return impl_->collide[clampLayer(a)][clampLayer(b)];
}

b2World* Physics::box2d() {
    return impl_->world.get();
}

long long Physics::stepsRun() const {
    return impl_->steps;
}

}  // namespace engine
