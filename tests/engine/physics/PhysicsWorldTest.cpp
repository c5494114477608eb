// The physics world through the frame loop: bodies fall and land, contacts
// reach behaviours once after the step, objects destroyed from a contact do
// no harm, springs pull back, layers, constraints and switches hold.
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/scene/Behaviour.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

/// Writes down every contact it hears of, and where the other object was then.
class ContactProbe : public Behaviour {
  public:
    struct Heard {
        std::string other;
        Vec3 otherPosition;
        long long step;
    };
    std::vector<Heard> heard;
    bool destroyOther = false, destroySelf = false;
    int* tally = nullptr;  ///< counts contacts where the probe itself may be destroyed

    void onContactBegin(GameObject& other) override {
        heard.push_back({other.name, other.position(), Engine::get().physics().stepsRun()});
        if (tally)
            ++*tally;
        if (destroyOther)
            other.world().destroy(&other);
        if (destroySelf)
            object().world().destroy(&object());
    }
};

GameObject& makeFloor(TestEngine& t, float y = 0) {
    GameObject& floor = t->world().create("Floor");
    floor.localPosition = {0, y, 0};
    floor.add<Collider2D>().size = {20, 1};  // no rigid body: a static body of its own
    return floor;
}

GameObject& makeBall(TestEngine& t, const std::string& name, Vec3 at, float radius = 0.5f) {
    GameObject& ball = t->world().create(name);
    ball.localPosition = at;
    auto& c = ball.add<Collider2D>();
    c.shape = Collider2D::Shape::Circle;
    c.radius = radius;
    ball.add<RigidBody2D>();
    return ball;
}

}  // namespace

TEST(PhysicsWorld, ABallFallsLandsAndIsHeardOnceAfterTheStep) {
    TestEngine t;
    GameObject& floor = makeFloor(t);
    auto& floorProbe = floor.add<ContactProbe>();
    GameObject& ball = makeBall(t, "Ball", {0, 4, 0});
    auto& ballProbe = ball.add<ContactProbe>();

    t.step();
    EXPECT_LT(ball.position().y, 4.0f) << "it falls from the first frame";
    EXPECT_EQ(t->physics().stepsRun(), 1) << "one 1/60 s step per 1/60 s frame";
    t.step(150);
    EXPECT_NEAR(ball.position().y, 1.0f, 0.03f) << "resting on the floor's top edge";
    EXPECT_NEAR(ball.position().x, 0.0f, 1e-4f);

    ASSERT_EQ(floorProbe.heard.size(), 1u) << "one contact, however long it rests";
    ASSERT_EQ(ballProbe.heard.size(), 1u);
    EXPECT_EQ(floorProbe.heard[0].other, "Ball");
    EXPECT_EQ(ballProbe.heard[0].other, "Floor");
    // Heard after the step: the ball's object already shows where the step left it.
    const auto& h = floorProbe.heard[0];
    EXPECT_LT(h.otherPosition.y, 1.1f);
    EXPECT_GT(h.step, 0);
}

TEST(PhysicsWorld, DestroyingObjectsFromAContactIsSafe) {
    struct Case {
        const char* what;
        bool destroyOther, destroySelf;
    };
    for (const Case& c : {Case{"the ball", true, false}, Case{"the floor", false, true},
                          Case{"both", true, true}}) {
        SCOPED_TRACE(c.what);
        TestEngine t;
        GameObject& floor = makeFloor(t);
        int floorHeard = 0, ballHeard = 0;
        auto& probe = floor.add<ContactProbe>();
        probe.destroyOther = c.destroyOther;
        probe.destroySelf = c.destroySelf;
        probe.tally = &floorHeard;
        GameObject& ball = makeBall(t, "Ball", {0, 1.2f, 0});
        ball.add<ContactProbe>().tally = &ballHeard;
        const ObjRef ballRef = &ball, floorRef = &floor;
        t.step(30);
        EXPECT_EQ(static_cast<bool>(ballRef), !c.destroyOther);
        EXPECT_EQ(static_cast<bool>(floorRef), !c.destroySelf);
        EXPECT_EQ(floorHeard, 1);
        EXPECT_LE(ballHeard, 1) << "it hears the floor at most once";
        t.step(30);
        if (ballRef && !floorRef) {
            EXPECT_LT(ballRef->position().y, 0.0f) << "the floor is gone: it falls through";
        }
        // The ground anchor, and what is left while a rigid body is left: with
        // none, nothing simulates and the floor's static body goes too.
        EXPECT_EQ(t->physics().box2d()->GetBodyCount(), ballRef ? 2 + (floorRef ? 1 : 0) : 1);
    }
}

TEST(PhysicsWorld, ASpringPullsBackAndIsNoRigidRod) {
    TestEngine t;
    t->physics().gravity = {0, 0};
    GameObject& hook = t->world().create("Hook");
    hook.add<RigidBody2D>().type = RigidBody2D::Type::Static;
    GameObject& bob = makeBall(t, "Bob", {0, -1, 0});
    auto& rb = *bob.get<RigidBody2D>();
    rb.mass = 2;
    auto& spring = bob.add<SpringJoint2D>();
    spring.connectedBody = &hook;
    spring.frequency = 2;
    spring.dampingRatio = 0.5f;
    t.step();
    EXPECT_NEAR(spring.distance, 1.0f, 1e-4f) << "the rest length is measured when it is made";
    ASSERT_NE(spring.joint, nullptr);
    EXPECT_GT(static_cast<b2DistanceJoint*>(spring.joint)->GetStiffness(), 0.0f);

    // Pulled out by hand (kinematic: it stays where the code holds it).
    rb.setKinematic(true);
    for (int i = 0; i < 10; ++i) {
        bob.setPosition({3, 0, 0});
        t.step();
    }
    EXPECT_NEAR(bob.position().x, 3.0f, 1e-4f);
    rb.setKinematic(false);
    t.step();
    const float first = bob.position().x;
    EXPECT_GT(first, 2.5f) << "a soft spring, not a rod that snaps back in one step";
    EXPECT_LT(first, 3.0f) << "it pulls";
    t.step(59);
    EXPECT_LT(bob.position().x, first);
    t.step(300);
    const Vec3 p = bob.position();
    EXPECT_NEAR(std::hypot(p.x, p.y), 1.0f, 0.1f) << "it settles at the rest length";

    spring.enabled = false;
    t.step();
    EXPECT_EQ(spring.joint, nullptr);
    rb.setVelocity({5, 0});
    t.step(60);
    EXPECT_GT(bob.position().x, 4.0f) << "a switched-off spring lets it fly on";
}

TEST(PhysicsWorld, LayersThatIgnoreEachOtherPassThrough) {
    TestEngine t;
    t->physics().ignoreLayerCollision(8, 0);
    EXPECT_FALSE(t->physics().layersCollide(0, 8));
    EXPECT_TRUE(t->physics().layersCollide(0, 0));
    EXPECT_TRUE(t->physics().layersCollide(8, 8));
    makeFloor(t);
    GameObject& stays = makeBall(t, "Stays", {-2, 2, 0});
    GameObject& passes = makeBall(t, "Passes", {2, 2, 0});
    passes.layer = 8;
    GameObject& high = makeBall(t, "High", {6, 2, 0});
    high.layer = 20;  // beyond Box2D's 16 filter bits: still its own layer
    t->physics().ignoreLayerCollision(20, 0);
    t.step(60);
    EXPECT_GT(stays.position().y, 0.9f);
    EXPECT_LT(passes.position().y, 0.0f);
    EXPECT_LT(high.position().y, 0.0f);
    // Back on a colliding layer at run time, a ball meets the next floor down.
    passes.layer = 0;
    makeFloor(t, -12);
    t.step(120);
    EXPECT_NEAR(passes.position().y, -11.0f, 0.05f);
}

TEST(PhysicsWorld, ConstraintsFreezeAxesAndRotation) {
    TestEngine t;
    GameObject& all = makeBall(t, "All", {0, 3, 0});
    all.get<RigidBody2D>()->setConstraints(7);
    GameObject& sideways = makeBall(t, "Sideways", {3, 3, 0});
    sideways.get<RigidBody2D>()->freezePositionX = true;
    sideways.get<RigidBody2D>()->setVelocity({4, 0});
    GameObject& spin = makeBall(t, "Spin", {6, 3, 0});
    auto& spinBody = *spin.get<RigidBody2D>();
    spinBody.setConstraints(RigidBody2D::FreezeRotation);
    spinBody.setAngularVelocity(90);
    t.step(30);
    EXPECT_NEAR(all.position().x, 0.0f, 1e-5f);
    EXPECT_NEAR(all.position().y, 3.0f, 1e-5f);
    EXPECT_NEAR(sideways.position().x, 3.0f, 1e-5f);
    EXPECT_LT(sideways.position().y, 2.0f);
    EXPECT_NEAR(spin.rotation(), 0.0f, 1e-3f);
    EXPECT_LT(spin.position().y, 2.0f);
    EXPECT_EQ(all.get<RigidBody2D>()->constraints(), 7);

    // Put back by code while frozen: it stays where it was put.
    all.setPosition({-4, 1, 0});
    t.step(10);
    EXPECT_NEAR(all.position().x, -4.0f, 1e-5f);
    EXPECT_NEAR(all.position().y, 1.0f, 1e-5f);
    all.get<RigidBody2D>()->setConstraints(0);
    t.step(10);
    EXPECT_LT(all.position().y, 1.0f) << "unfrozen, it falls";
}

TEST(PhysicsWorld, TriggersAreHeardButDoNotStop) {
    TestEngine t;
    GameObject& zone = t->world().create("Zone");
    auto& c = zone.add<Collider2D>();
    c.size = {4, 1};
    c.isTrigger = true;
    auto& probe = zone.add<ContactProbe>();
    GameObject& ball = makeBall(t, "Ball", {0, 2, 0});
    t.step(90);
    EXPECT_LT(ball.position().y, -2.0f);
    ASSERT_EQ(probe.heard.size(), 1u);
    EXPECT_EQ(probe.heard[0].other, "Ball");
}

TEST(PhysicsWorld, SwitchesTakeEffectAtTheNextStep) {
    TestEngine t;
    GameObject& floor = makeFloor(t);
    GameObject& ball = makeBall(t, "Ball", {0, 3, 0});

    ball.setActive(false);  // hidden: it waits where it is
    t.step(30);
    EXPECT_NEAR(ball.position().y, 3.0f, 1e-5f);
    ball.setActive(true);
    t.step(90);
    EXPECT_NEAR(ball.position().y, 1.0f, 0.03f);

    floor.get<Collider2D>()->enabled = false;  // its collider off: it falls through
    t.step(60);
    EXPECT_LT(ball.position().y, -1.0f);

    // Game time stands still with the time scale at 0, and so does physics.
    const float y = ball.position().y;
    const long long steps = t->physics().stepsRun();
    t->time().timeScale = 0;
    t.step(10);
    EXPECT_EQ(t->physics().stepsRun(), steps);
    EXPECT_EQ(ball.position().y, y);
}

TEST(PhysicsWorld, ChildCollidersOfAScaledBodyLandWhereTheyAreDrawn) {
    TestEngine t;
    makeFloor(t);
    GameObject& crate = t->world().create("Crate");
    crate.localPosition = {0, 4, 0};
    crate.localScale = {2, 2, 1};
    crate.add<RigidBody2D>().freezeRotation = true;
    GameObject& foot = t->world().create("Foot", &crate);
    foot.localPosition = {0, -0.5f, 0};       // one unit below the crate's centre, in world units
    foot.add<Collider2D>().size = {1, 0.5f};  // half a unit high locally: one unit in the world
    t.step(150);
    // The foot's bottom (crate y - 1 - 0.5) rests on the floor's top (0.5).
    EXPECT_NEAR(crate.position().y, 2.0f, 0.03f);
}

TEST(PhysicsWorld, ScenesWithoutRigidBodiesMakeNoBodies) {
    TestEngine t;
    makeFloor(t);
    t->world().create("Button").add<Collider2D>();
    t.step(5);
    EXPECT_EQ(t->physics().box2d()->GetBodyCount(), 1) << "only the ground anchor";
    EXPECT_EQ(t->physics().stepsRun(), 0);
}

TEST(PhysicsWorld, DestroyedPartsTakeTheirJointsAlong) {
    TestEngine t;
    t->physics().gravity = {0, 0};
    GameObject& hook = t->world().create("Hook");
    hook.add<RigidBody2D>().type = RigidBody2D::Type::Kinematic;
    GameObject& bob = makeBall(t, "Bob", {0, -1, 0});
    auto& spring = bob.add<SpringJoint2D>();
    spring.connectedBody = &hook;
    t.step();
    ASSERT_NE(spring.joint, nullptr);
    EXPECT_EQ(t->physics().box2d()->GetJointCount(), 1);

    t->world().destroy(&hook);
    t.step(5);
    EXPECT_EQ(spring.joint, nullptr) << "no joint to a body that is gone";
    EXPECT_EQ(t->physics().box2d()->GetJointCount(), 0);

    RigidBody2D& rb = *bob.get<RigidBody2D>();
    ASSERT_NE(rb.body, nullptr);
    t->physics().reset();  // a scene is replaced: the kept body's handle is cleared
    EXPECT_EQ(rb.body, nullptr);
    EXPECT_EQ(rb.velocity().x, 0.0f);
    t.step();
    EXPECT_NE(rb.body, nullptr) << "made again at the next step";
}
