// [Flow] The shared scene-controller skeleton: pointer dispatch, pick-up,
// drag with drop targets, snap-back, the stop flag, the end of a task and of
// the scene, and the celebration behaviour of buttons. A small controller
// built on the helpers plays a drag fixture through the pointer.
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Random.h"
#include "flow/SceneController.h"
#include "tests/flow/FlowFixture.h"

namespace flow_test {
namespace {

/// A one-item drag scene, written the way every scene controller is.
class FlowDragProbe : public flow::SceneController {
  public:
    std::vector<engine::ObjRef> items;
    std::vector<engine::ObjRef> targets;
    int drops = 0;
    /// How a drop on a target ends: 0 a snap-back, 1 an accepted drop that
    /// keeps the item there with the plate on the indicator layer, 2 handed over.
    int dropMode = 0;

    // Opens the scene to touches, since OnTouchBegin picks nothing up while stop is true.
    void start() override { stop = false; }
    void OnTouchBegin() override {
        // Stored before the stop check, so a press that is otherwise ignored still moves location.
        storePointerPosition();
        if (stop)
            return;
        if (engine::GameObject* item = hitTest(items))
            pickUp(*item);
    }
    void OnTouchMoved() override {
        // Moves depend on the held item and not on stop, because stop is itself true during a drag
        // and would block every step of it.
        if (!selectedItem)
            return;
        // The result is an index into targets, or negative when this step dropped on none of them.
        const int target = dragStep(targets);
        if (target < 0)
            return;
        ++drops;
        engine::GameObject& plate = *targets[static_cast<std::size_t>(target)];
        // Runs for every mode, so the effect and chime at the plate do not depend on how the item
        // ends up.
        completeTask(plate);
        // The item stays where it was dropped with its animator off, and the group takes the plate
        // to the same layer.
        if (dropMode == 1)
            acceptDrop({.layer = "Indicator_Layer",
                        .animation = flow::AfterDrop::KeepStill,
                        .backToPickUp = false,
                        .group = {engine::ObjRef(&plate)}});
        else if (dropMode == 2)
            acceptDrop(flow::DropEnd::handedOver());
        else
            snapBack();
    }

    static void bind(engine::Binder<FlowDragProbe>& b) {
        // Binds the inherited fields under this class's name, which lets the tests use paths such
        // as FlowDragProbe.stop and FlowDragProbe.selectedItem.
        bindControllerFields(b);
        b.field("items", &FlowDragProbe::items);
        b.field("targets", &FlowDragProbe::targets);
        b.field("drops", &FlowDragProbe::drops);
        b.field("dropMode", &FlowDragProbe::dropMode);
    }
};

class SceneControllerTest : public FlowTest {
  protected:
    SceneControllerTest() {
        // The constructor runs for each test but a static initialiser runs once, so the class is
        // registered a single time. It has to happen before the scene is opened, as the fixture
        // refers to the class by name.
        static const bool registered = [] {
            engine::BehaviourRegistry::instance().add<FlowDragProbe>("FlowDragProbe");
            return true;
        }();
        (void)registered;
        openScene(fixtureScene("drag_scene.json"));
        game.step(80);  // the fader is open
        // Drops the sounds of the opening frames, so a test hears only what it causes.
        sounds();
    }
    Json at(const std::string& path) { return value(path); }
    std::string layer(const std::string& object) {
        return value("#" + object + ".layer").get<std::string>();
    }
    static void expectNear(const Json& v, float x, float y) {
        ASSERT_TRUE(v.is_array()) << v.dump();
        EXPECT_NEAR(v[0].get<float>(), x, 1e-3f) << v.dump();
        EXPECT_NEAR(v[1].get<float>(), y, 1e-3f) << v.dump();
    }
    // Each call uses up the pending events, including the kinds it filters out, so a second call
    // without new sounds returns an empty list.
    std::vector<std::string> effectsHeard() {
        std::vector<std::string> out;
        for (const Json& e : sounds())
            if (e["kind"] == "effect")
                out.push_back(e["clip"].get<std::string>());
        return out;
    }
};

using Clips = std::vector<std::string>;
// Compared exactly, not within a tolerance: a snap-back has to restore the stored position itself.
// JSON numbers compare by value, so the integer -4 equals a float -4.0.
const Json kCookieHome = Json::array({-4, 0, 0});

TEST_F(SceneControllerTest, TheCameraAspectComesFromTheSceneFile) {
    Json doc = fixtureScene("drag_scene.json", "Flow Drag Scene 3:2");
    doc["camera"] = {{"aspect", 1.5}};
    openScene(doc);
    game.step();
    EXPECT_FLOAT_EQ(driver.state()["aspect"].get<float>(), 1.5f);
}

TEST_F(SceneControllerTest, PickUpCarriesTheItemOnTheDragLayerWithEveryChildInactiveOnesIncluded) {
    // The final false leaves the pointer down, so the checks below see the item while it is still
    // held.
    ASSERT_TRUE(driver.drag("#Cookie", Json::array({0, 2.5}), 10, false)["ok"].get<bool>());
    EXPECT_EQ(at("FlowDragProbe.selectedItem.name"), "Cookie");
    EXPECT_EQ(at("FlowDragProbe.stop"), true);
    EXPECT_EQ(at("FlowDragProbe.previousPosition"), kCookieHome);
    expectNear(at("#Cookie.position"), 0, 2.5);
    EXPECT_EQ(at("#Cookie.animator"), false);
    // Sprinkles is inactive, yet the loop below expects it on the drag layer like its siblings.
    EXPECT_EQ(at("#Sprinkles.activeSelf"), false);
    for (const char* part : {"Cookie", "Icing", "Sprinkles", "Cherry"})
        EXPECT_EQ(layer(part), "Drag_Layer") << part;
    EXPECT_EQ(effectsHeard(), Clips{"ui/click"});

    // Let go away from the plate: back home, on the rest layer, breathing again.
    ASSERT_TRUE(driver.pointer("up")["ok"].get<bool>());
    EXPECT_EQ(at("#Cookie.position"), kCookieHome);
    for (const char* part : {"Cookie", "Icing", "Sprinkles", "Cherry"})
        EXPECT_EQ(layer(part), "Default_Layer") << part;
    EXPECT_EQ(at("#Cookie.animator"), true);
    EXPECT_EQ(at("FlowDragProbe.selectedItem"), nullptr);
    EXPECT_EQ(at("FlowDragProbe.stop"), false);
    EXPECT_EQ(at("FlowDragProbe.drops"), 0);
    bool loopStopped = false;
    // The release may cause other sound events too, so the list is searched for this one instead
    // of compared whole.
    for (const Json& e : sounds())
        loopStopped |= e["kind"] == "stopLoop" && e["source"] == "Loop";
    EXPECT_TRUE(loopStopped) << "a loop the drag started ends with it";
}

TEST_F(SceneControllerTest, PressWhileStoppedOnlyMovesTheLocation) {
    ASSERT_TRUE(driver.set("FlowDragProbe.stop", true)["ok"].get<bool>());
    ASSERT_TRUE(driver.tap(Json::array({2, 2}))["ok"].get<bool>());
    expectNear(at("FlowDragProbe.location"), 2, 2);
    // This tap does land on an item, so it is stop and not a missed hit test that prevents the
    // pick-up.
    ASSERT_TRUE(driver.tap("#Cookie")["ok"].get<bool>());
    expectNear(at("FlowDragProbe.location"), -4, 0);
    EXPECT_EQ(at("FlowDragProbe.selectedItem"), nullptr);
    EXPECT_EQ(at("FlowDragProbe.stop"), true);
    EXPECT_EQ(at("#Cookie.layer"), "Default_Layer");
    EXPECT_TRUE(effectsHeard().empty());
}

TEST_F(SceneControllerTest, DropOnTheTargetEndsTheTaskThere) {
    ASSERT_TRUE(driver.drag("#Cookie", "#Plate", 15)["ok"].get<bool>());
    EXPECT_EQ(at("FlowDragProbe.drops"), 1);
    EXPECT_EQ(at("#Sparkle.position"), at("#Plate.position"));
    EXPECT_EQ(at("#Sparkle.playing"), true);
    EXPECT_EQ(effectsHeard(), (Clips{"ui/click", "ui/chime"}));
    EXPECT_EQ(at("#Cookie.position"), kCookieHome);
}

TEST_F(SceneControllerTest, ADropEndsAsTheSceneAsksForTheItemAndItsGroup) {
    struct Case {
        int mode;
        bool backHome;
        const char* itemLayer;
        const char* plateLayer;
        bool animated;
        bool touchesWork;
    };
    // Mode 2 leaves the item as the drag had it: on Drag_Layer, animator off and touches blocked.
    // Whoever takes it over has to restore these.
    for (const Case& c : {Case{0, true, "Default_Layer", "Default_Layer", true, true},
                          Case{1, false, "Indicator_Layer", "Indicator_Layer", false, true},
                          Case{2, false, "Drag_Layer", "Default_Layer", false, false}}) {
        SCOPED_TRACE(c.mode);
        // Each case needs a fresh scene, because mode 1 leaves the cookie away from home and mode
        // 2 leaves stop set.
        openScene(fixtureScene("drag_scene.json"));
        game.step(80);
        ASSERT_TRUE(driver.set("FlowDragProbe.dropMode", c.mode)["ok"].get<bool>());
        ASSERT_TRUE(driver.drag("#Cookie", "#Plate", 15)["ok"].get<bool>());
        EXPECT_EQ(at("FlowDragProbe.drops"), 1);
        EXPECT_EQ(at("FlowDragProbe.selectedItem"), nullptr);
        // Comparing the outcome with a bool lets one line demand home for mode 0 and anywhere else
        // for modes 1 and 2.
        EXPECT_EQ(at("#Cookie.position") == kCookieHome, c.backHome);
        for (const char* part : {"Cookie", "Icing", "Cherry"})
            EXPECT_EQ(layer(part), c.itemLayer) << part;
        EXPECT_EQ(layer("Plate"), c.plateLayer);
        EXPECT_EQ(at("#Cookie.animator"), c.animated);
        EXPECT_EQ(at("FlowDragProbe.stop"), !c.touchesWork);
    }
}

TEST_F(SceneControllerTest, AnItemHeldStillIsNotTestedAgainstTheTargets) {
    ASSERT_TRUE(driver.drag("#Cookie", Json::array({1, 0}), 10, false)["ok"].get<bool>());
    // The plate comes to the resting item: no drop while the pointer stays put.
    engine().world().findByName("Plate")->setPosition({1.5f, 0, 0});
    // The cookie rests at x = 1 and the plate is now at 1.5, close enough for a drop, as the small
    // move to 1.1 shows afterwards.
    game.step(10);
    EXPECT_EQ(at("FlowDragProbe.drops"), 0);
    // The first step that moves the item tests the plate again.
    ASSERT_TRUE(driver.pointer("move", Json::array({1.1, 0}))["ok"].get<bool>());
    EXPECT_EQ(at("FlowDragProbe.drops"), 1);
}

TEST_F(SceneControllerTest, TaskCompleteWithOneCheerAlwaysPlaysItThenShowsTheNextButton) {
    press("#Finish");
    EXPECT_EQ(effectsHeard(), (Clips{"ui/fanfare", "cheers/wow"}));
    EXPECT_EQ(at("#Confetti.playing"), true);
    // At 60 frames a second this is about 0.92 s, and the ten frames that follow make about 1.08
    // s, so the two checks enclose the one-second wait.
    game.step(55);
    EXPECT_EQ(at("#Next.active"), false) << "the button waits a second of game time";
    game.step(10);
    EXPECT_EQ(at("#Next.active"), true);

    // With a single cheer in the list, the random state must neither change the clip nor skip it,
    // so several seeds have to give the same two sounds.
    for (std::uint32_t seed : {2u, 3u, 4u, 5u, 6u}) {
        engine::Random::seed(seed);
        press("#Finish");
        EXPECT_EQ(effectsHeard(), (Clips{"ui/fanfare", "cheers/wow"})) << seed;
    }
}

TEST_F(SceneControllerTest, CelebrationPlaysAClipAnEffectAndHalfASecondLaterACheer) {
    press("#Cheer");
    EXPECT_EQ(effectsHeard(), Clips{"ui/pop"});
    EXPECT_EQ(at("#Sparkle.playing"), true);
    // About 0.42 s, still silent; ten more frames reach about 0.58 s, past the half second.
    game.step(25);
    EXPECT_TRUE(effectsHeard().empty());
    game.step(10);
    EXPECT_EQ(effectsHeard(), Clips{"cheers/super"});

    // An empty cheer list plays no cheer.
    press("#QuietCheer");
    // A full second, twice the usual delay, so a late cheer would appear in the list beside the
    // button's own clip.
    game.step(60);
    EXPECT_EQ(effectsHeard(), Clips{"ui/boing"});
}

}  // namespace
}  // namespace flow_test
