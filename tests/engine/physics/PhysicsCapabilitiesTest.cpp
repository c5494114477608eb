// What scene files and bodies can ask of the physics world: layers that
// ignore each other, contacts that name the other body, continuous collision
// for fast bodies, kinematic bodies that stand where they are drawn.
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <string>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using nlohmann::json;
using testing_support::TestEngine;

namespace physics_capabilities_test {

/// Writes down the name of every other body it hears of.
class Heard : public Behaviour {
  public:
    // In the order heard, repeats included, so comparing the whole list also catches a contact
    // that is reported twice.
    std::vector<std::string> names;
    void onContactBegin(GameObject& other) override { names.push_back(other.name); }
};

/// A ball on layer `ballLayer` above a floor on layer 0, in a scene whose file
/// says `physics`.
json fallScene(const json& physics, int ballLayer) {
    // The floor is 1 thick about y = 0, so its top is at 0.5, and a ball of radius 0.5 comes to
    // rest with its centre at y = 1. The empty rigidbody object asks for a body with default
    // settings.
    json scene = {{"name", "Fall"},
                  {"objects", json::array({{{"name", "Floor"}, {"collider", {{"box", {20, 1}}}}},
                                           {{"name", "Ball"},
                                            {"position", {0, 3}},
                                            {"physicsLayer", ballLayer},
                                            {"collider", {{"circle", 0.5}}},
                                            {"rigidbody", json::object()}}})}};
    // A null leaves the key out altogether, so the scene loads as one with no physics section.
    if (!physics.is_null())
        scene["physics"] = physics;
    return scene;
}

GameObject& find(TestEngine& t, const std::string& name) {
    GameObject* o = t->world().findByName(name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
}

/// A fast ball shot from the left at a thin dynamic wall that does not fall.
struct Shot {
    // Whether the wall was told of a contact.
    bool heard = false;
    // Where the ball ended up. The wall stands at x = 0, so a negative value means it stayed on
    // the near side.
    float ballX = 0;
};
Shot shootAtThinWall(bool continuous) {
    TestEngine t;
    // Without gravity the ball flies level, and its x position depends only on its speed and what
    // it hits.
    t->physics().gravity = {0, 0};
    GameObject& wall = t->world().create("Wall");
    wall.localPosition = {0, 0, 0};
    wall.add<Collider2D>().size = {0.1f, 4};
    // The wall needs a body of its own. Box2D by default already sweeps fast bodies against static
    // ones, so a static wall would stop the plain ball as well and the two runs would not differ.
    auto& wallBody = wall.add<RigidBody2D>();
    wallBody.setConstraints(7);  // stands where it is, like a projectile in a pile
    wallBody.mass = 1000;
    auto& heard = wall.add<Heard>();
    GameObject& ball = t->world().create("Ball");
    // Chosen so that no step ends on the wall: x goes -3.25, -1.75, -0.25, 1.25. At -0.25 the ball
    // reaches to -0.15, short of the wall's face at -0.05, and the next step is already past it.
    ball.localPosition = {-3.25f, 0, 0};
    auto& c = ball.add<Collider2D>();
    c.shape = Collider2D::Shape::Circle;
    c.radius = 0.1f;
    auto& rb = ball.add<RigidBody2D>();
    rb.continuous = continuous;
    rb.setVelocity({90, 0});  // 1.5 units a step: over the wall between two steps
    // The third step is the one that crosses the wall; the rest let a missed ball fly clear of it.
    t.step(6);
    return {!heard.names.empty(), ball.position().x};
}

}  // namespace physics_capabilities_test

using namespace physics_capabilities_test;

TEST(PhysicsCapabilities, ASceneFileSetsWhichLayersIgnoreEachOther) {
    struct Case {
        const char* what;
        json physics;
        int ballLayer;
        bool lands;
    };
    // A row sets the scene's physics section and the ball's layer; the floor is on layer 0
    // throughout. The last row keeps the ignored pair but puts the ball on layer 3, so the rule
    // must not spread to other layers.
    const Case cases[] = {
        {"no physics section: every layer meets", nullptr, 8, true},
        {"layer 8 ignores layer 0", json{{"ignoreLayers", {{0, 8}}}}, 8, false},
        {"the pair works either way round", json{{"ignoreLayers", {{8, 0}}}}, 8, false},
        {"other layers still meet", json{{"ignoreLayers", {{0, 8}}}}, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestEngine t;
        t.loadScene(fallScene(c.physics, c.ballLayer));
        // A second and a half at 60 steps a second. The ball needs about 0.64 s to fall the 2
        // units to the floor; with nothing in its way it would drop about 11 units and end far
        // below -2.
        t.step(90);
        const float y = find(t, "Ball").position().y;
        if (c.lands)
            EXPECT_NEAR(y, 1.0f, 0.05f);
        else
            EXPECT_LT(y, -2.0f) << "fell through the floor";
    }
}

TEST(PhysicsCapabilities, TheNextSceneStartsFromItsOwnLayerTable) {
    TestEngine t;
    // Changes both settings away from their defaults, so the next load has something to put back.
    t.loadScene(fallScene(json{{"ignoreLayers", {{0, 8}}}, {"gravity", {0, -5}}}, 8));
    EXPECT_FALSE(t->physics().layersCollide(0, 8));
    EXPECT_FLOAT_EQ(t->physics().gravity.y, -5);
    // No physics section here: both the layer table and gravity must return to the defaults by
    // themselves.
    json next = fallScene(nullptr, 8);
    next["name"] = "Fall Again";
    t.loadScene(next);
    EXPECT_TRUE(t->physics().layersCollide(0, 8)) << "the table does not leak into the next scene";
    EXPECT_FLOAT_EQ(t->physics().gravity.y, -9.81f);
    t.step(90);
    // Landing shows that the reset reached the simulation itself and not just the answer of
    // layersCollide.
    EXPECT_NEAR(find(t, "Ball").position().y, 1.0f, 0.05f);
}

TEST(PhysicsCapabilities, BadLayerPairsAreRefusedWithTheirPlace) {
    struct Case {
        json pairs;
        const char* message;
    };
    // Three kinds of mistake: a layer out of range, a pair with one number, and no list at all.
    // The message must give the index of the bad pair, or only the key when there is no list to
    // index. The parentheses in json(3) keep it a bare number.
    const Case cases[] = {
        {json{{0, 40}}, "physics.ignoreLayers[0]: physics layers are 0 to 31"},
        {json{{0}}, "physics.ignoreLayers[0]: expected two layer numbers"},
        {json(3), "physics.ignoreLayers: expected a list of layer pairs"},
    };
    for (const Case& c : cases) {
        TestEngine t;
        json scene = fallScene(json{{"ignoreLayers", c.pairs}}, 0);
        t->scenes().catalog().add("Fall", scene);
        std::string error;
        // Loaded by hand rather than through the fixture's helper, because the refusal itself is
        // under test: loadNow returns false and puts the reason in error.
        EXPECT_FALSE(t->scenes().loadNow(t.engine(), "Fall", &error));
        // Looks for the message inside the error, so any text around it does not matter.
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST(PhysicsCapabilities, AContactNamesTheOtherBodyNotItsChildCollider) {
    TestEngine t;
    GameObject& floor = t->world().create("Floor");
    floor.add<Collider2D>().size = {20, 1};
    auto& floorHeard = floor.add<Heard>();
    GameObject& puff = t->world().create("Cream Puff (2)");
    puff.localPosition = {0, 3, 0};
    // The body is on the parent and has no collider there; it collides through the shape on its
    // child.
    puff.add<RigidBody2D>();
    auto& puffHeard = puff.add<Heard>();
    GameObject& shell = t->world().create("Shell", &puff);  // the collider sits on a child
    auto& c = shell.add<Collider2D>();
    c.shape = Collider2D::Shape::Circle;
    c.radius = 0.5f;
    t.step(90);
    // The floor must hear the name of the object that owns the body, not "Shell". Comparing the
    // whole list also requires exactly one contact, so a landing reported twice would fail.
    EXPECT_EQ(floorHeard.names, std::vector<std::string>{"Cream Puff (2)"});
    // The listener sits on the body's object too, and hears of a contact made by the child's
    // collider.
    EXPECT_EQ(puffHeard.names, std::vector<std::string>{"Floor"});
}

TEST(PhysicsCapabilities, AContinuousBodyCannotPassThroughAThinMovingWall) {
    // The control run. If a plain ball were stopped as well, the second half would pass without
    // showing anything about continuous collision.
    const Shot plain = shootAtThinWall(false);
    EXPECT_FALSE(plain.heard) << "the fault this guards against: a plain fast body tunnels";
    EXPECT_GT(plain.ballX, 1.0f);
    const Shot fast = shootAtThinWall(true);
    EXPECT_TRUE(fast.heard);
    // Hearing the contact is not enough; the ball must also not have come out on the far side.
    EXPECT_LT(fast.ballX, 0.0f) << "stopped on the near side of the wall";
}

TEST(PhysicsCapabilities, AKinematicBodyThatFollowsItsDrawingIsHitWhereItIsSeen) {
    TestEngine t;
    t.loadScene(json::parse(R"({
      "name": "Drawn",
      "physics": {"gravity": [0, 0]},
      "objects": [
        {"name": "Target", "position": [0, 0],
         "rigidbody": {"type": "kinematic", "followsDrawing": true},
         "collider": {"box": [1, 1]}, "animator": {"clip": "bob"}}
      ]})"));
    GameObject& target = find(t, "Target");
    t.step(48);  // 0.8 s into the clip: drawn 0.1 up, its highest
    // An ASSERT, because the lines below read through this pointer.
    ASSERT_NE(target.get<RigidBody2D>()->body, nullptr);
    const b2Body* body = target.get<RigidBody2D>()->body;
    EXPECT_NEAR(body->GetPosition().y, 0.1f, 0.01f) << "the body stands where it is drawn";
    // The height comes from the animation clip alone, so the body moves up by 0.1 while the
    // object's own position stays at 0.
    EXPECT_FLOAT_EQ(target.position().y, 0.0f) << "the object's transform is left alone";

    // No type is given, so this body is not kinematic, and followsDrawing must make the whole
    // scene fail to load rather than be ignored.
    json dynamic = json::parse(R"({"name": "Wrong", "objects": [
        {"name": "T", "rigidbody": {"followsDrawing": true}, "collider": {"box": [1, 1]}}]})");
    t->scenes().catalog().add("Wrong", dynamic);
    std::string error;
    EXPECT_FALSE(t->scenes().loadNow(t.engine(), "Wrong", &error));
    EXPECT_NE(error.find("only a kinematic body follows its drawing"), std::string::npos) << error;
}
