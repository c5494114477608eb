// The one hint component: a scene names targets and the component shows and
// places its hand, glow and arrow, and the scene's own indicators; while
// touches are blocked every hint hides and then comes back as last asked.
#include "flow/Hints.h"

#include <gtest/gtest.h>

#include "engine/automation/Driver.h"
#include "flow/SceneController.h"
#include "tests/support/TestEngine.h"

namespace {

using Json = nlohmann::json;

/// Points the hand at the cup, the glow on the plate and shows the bell from the start.
class HintProbe : public flow::SceneController {
  public:
    engine::ObjRef cup, plate, bell;
    void start() override {
        stop = false;
        hint().pointAt(cup.get());
        hint().glowOn(plate.get());
        hint().show(bell, true);
    }
    static void bind(engine::Binder<HintProbe>& b) {
        bindControllerFields(b);
        b.field("cup", &HintProbe::cup);
        b.field("plate", &HintProbe::plate);
        b.field("bell", &HintProbe::bell);
    }
};

Json hintScene() {
    return {
        {"name", "Hint Scene"},
        {"objects",
         {{{"name", "Cup"}, {"position", {-3, 1}}, {"collider", {{"box", {2, 1}}}}},
          {{"name", "Plate"}, {"position", {3, 0}}},
          {{"name", "Hand"}, {"active", false}},
          {{"name", "Glow"}, {"active", false}},
          {{"name", "Bell"}, {"active", false}},
          {{"name", "Hints"},
           {"behaviours",
            {{{"class", "Hints"},
              {"fields", {{"hand", "Hand"}, {"glow", "Glow"}, {"handBelow", 0.5}}}}}}},
          {{"name", "Controller"},
           {"behaviours",
            {{{"class", "HintProbe"},
              {"fields",
               {{"cup", "Cup"}, {"plate", "Plate"}, {"bell", "Bell"}, {"hints", "Hints"}}}}}}}}}};
}

class HintsTest : public ::testing::Test {
  protected:
    HintsTest() {
        static const bool registered = [] {
            engine::BehaviourRegistry::instance().add<HintProbe>("HintProbe");
            return true;
        }();
        (void)registered;
        t.loadScene(hintScene());
        t.step(2);
    }
    bool shown(const std::string& name) { return driver.value("#" + name + ".active").get<bool>(); }
    float coord(const std::string& name, int i) {
        return driver.value("#" + name + ".position")[i].get<float>();
    }

    testing_support::TestEngine t;
    engine::automation::Driver driver{t.engine()};
};

TEST_F(HintsTest, TheHandSitsBelowItsTargetAndFollowsItAndTheGlowSitsOnItsOwn) {
    for (const char* name : {"Hand", "Glow", "Bell"})
        EXPECT_TRUE(shown(name)) << name;
    EXPECT_NEAR(coord("Hand", 0), -3, 1e-4f);
    EXPECT_NEAR(coord("Hand", 1), 1 - 0.5f - 0.5f, 1e-4f);  // below the box's bottom edge
    EXPECT_NEAR(coord("Glow", 0), 3, 1e-4f);

    t->world().findByName("Cup")->setPosition({-1, 2, 0});  // the cup slides along
    t.step();
    EXPECT_NEAR(coord("Hand", 0), -1, 1e-4f);
    EXPECT_NEAR(coord("Hand", 1), 1, 1e-4f);
}

TEST_F(HintsTest, BlockedTouchesHideEveryHintUntilTheyWorkAgain) {
    ASSERT_TRUE(driver.set("HintProbe.stop", true)["ok"].get<bool>());
    t.step();
    for (const char* name : {"Hand", "Glow", "Bell"})
        EXPECT_FALSE(shown(name)) << name;
    ASSERT_TRUE(driver.set("HintProbe.stop", false)["ok"].get<bool>());
    t.step();
    for (const char* name : {"Hand", "Glow", "Bell"})
        EXPECT_TRUE(shown(name)) << name << " comes back as last asked";
}

TEST(HintsOfNothing, AHandleToNoHintsTakesEveryCallAndDoesNothing) {
    flow::Hints& none = flow::Hints::of({});
    none.pointAt(nullptr);
    none.glowOn(nullptr);
    none.pointAtNextButton();
    none.show(engine::ObjRef(), true);
    none.clear();
    EXPECT_FALSE(none.hand);
}

}  // namespace
