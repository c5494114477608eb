// A load builds the new scene beside the old one, then the old one goes (kept
// objects stay), then the new scene wakes, complete.
#include <gtest/gtest.h>

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/TestEngine.h"

namespace {

using nlohmann::json;
using namespace engine;
using testing_support::TestEngine;

// Records what the world looks like at the moment a new scene wakes, and checks what a scene load
// removes, keeps and refuses. Witness does the recording: its awake adds three lines to a static
// list, which outlives the scenes and is cleared by a test before the load it wants to watch. Its
// partner field is bound from the scene's JSON, so it also shows which objects a reference may
// name. The last test uses no Witness and compares the camera after two loads in a row.
class Witness : public Behaviour {
  public:
    static inline std::vector<std::string> seen;
    ObjRef partner;
    static void bind(Binder<Witness>& b) { b.field("partner", &Witness::partner); }
    void awake() override {
        World& w = object().world();
        seen.push_back(std::string("partner ") + (partner ? partner->name : "none"));
        seen.push_back(std::string("old ") + (w.findByName("Old Thing") ? "present" : "gone"));
        seen.push_back(std::string("music ") + (w.findByName("Music") ? "present" : "gone"));
    }
};

// The registry is shared by all tests in the process, so the class is added only if an earlier
// test has not done so already.
void registerWitness() {
    if (!BehaviourRegistry::instance().find("Witness"))
        BehaviourRegistry::instance().add<Witness>("Witness");
}

TEST(SceneReplace, TheNewSceneWakesCompleteAfterTheOldOneIsGoneAndKeptObjectsStay) {
    registerWitness();
    TestEngine t;
    t.loadScene(json::parse(R"({"name": "Old", "objects": [
        {"name": "Old Thing"},
        {"name": "Music", "keep": true, "audio": {"clip": "music/theme", "loop": true, "music": true}}]})"));
    GameObject* music = t->world().findByName("Music");
    ASSERT_NE(music, nullptr);
    // The id is kept so that the later check can tell the same surviving object from a new one
    // that merely has the same name.
    const ObjectId musicId = music->id();
    const int oldGeneration = t->world().sceneGeneration;
    t.step(2);

    Witness::seen.clear();
    // Watcher refers to Later, which is listed after it, so references can only be bound once all
    // the scene's objects have been built.
    t->scenes().catalog().add("New", json::parse(R"({"name": "New", "objects": [
        {"name": "Watcher", "behaviours": [{"class": "Witness", "fields": {"partner": "Later"}}]},
        {"name": "Later"}]})"));
    ASSERT_TRUE(t->scenes().loadScene("New"));
    // loadScene only asks for the load; the switch happens during this step.
    t.step(1);
    EXPECT_EQ(t->scenes().activeScene(), "New");
    // Comparing the whole list also proves that awake ran exactly once, with its partner already
    // bound.
    EXPECT_EQ(Witness::seen,
              (std::vector<std::string>{"partner Later", "old gone", "music present"}));
    EXPECT_EQ(t->world().findByName("Old Thing"), nullptr);
    ASSERT_NE(t->world().findByName("Music"), nullptr);
    EXPECT_EQ(t->world().findByName("Music")->id(), musicId);
    EXPECT_GT(t->world().sceneGeneration, oldGeneration);
    EXPECT_EQ(t->world().findByName("Watcher")->sceneGeneration, t->world().sceneGeneration);
}

TEST(SceneReplace, AKeptObjectCanBeNamedByTheNextSceneButTheOutgoingOnesCannot) {
    registerWitness();
    TestEngine t;
    t.loadScene(json::parse(R"({"name": "Old", "objects": [
        {"name": "Old Thing"}, {"name": "Music", "keep": true}]})"));
    Witness::seen.clear();
    t.loadScene(json::parse(R"({"name": "Next", "objects": [
        {"name": "Watcher", "behaviours": [{"class": "Witness", "fields": {"partner": "Music"}}]}]})"));
    // awake pushes the partner line first, so the front entry is the one about the reference.
    EXPECT_EQ(Witness::seen.front(), "partner Music");

    t->scenes().catalog().add("Dangling", json::parse(R"({"name": "Dangling", "objects": [
        {"name": "Watcher", "behaviours": [{"class": "Witness", "fields": {"partner": "Old Thing"}}]}]})"));
    t.loadScene(json::parse(R"({"name": "Old Again", "objects": [{"name": "Old Thing"}]})"));
    std::string error;
    // Old Thing exists in the running scene at this moment, yet the reference is refused. Adding
    // the scene to the catalog raised no error, as references are checked at load.
    EXPECT_FALSE(t->scenes().loadNow(t.engine(), "Dangling", &error))
        << "an object of the scene being replaced is no reference for the new one";
    EXPECT_NE(error.find("Witness.partner: no object named 'Old Thing'"), std::string::npos)
        << error;
    // A failed load must leave the running scene untouched, so references have to be checked
    // before anything old is removed.
    EXPECT_EQ(t->scenes().activeScene(), "Old Again");
    EXPECT_NE(t->world().findByName("Old Thing"), nullptr);
}

TEST(SceneReplace, TheCameraTakesEachScenesSettingsAndDefaultsWhereItSaysNothing) {
    TestEngine t;
    t.loadScene(json::parse(
        R"({"name": "Wide", "camera": {"halfHeight": 7, "background": "#ffffff", "aspect": 2}})"));
    EXPECT_FLOAT_EQ(t->camera().halfHeight, 7);
    EXPECT_FLOAT_EQ(t->camera().aspect, 2);
    EXPECT_FLOAT_EQ(t->camera().background.g, 1);
    t.loadScene(json::parse(R"({"name": "Plain"})"));
    // The expected values come from a fresh Camera, so the test follows a change of defaults. A
    // leftover 7 or 2 from the first scene would fail here.
    EXPECT_FLOAT_EQ(t->camera().halfHeight, Camera().halfHeight);
    EXPECT_FLOAT_EQ(t->camera().aspect, Camera().aspect);
}

}  // namespace
