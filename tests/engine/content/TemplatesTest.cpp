// Templates stay asleep; copies are live objects built from the template's
// entry, their fields bound again and their inner references pointing into
// the copy.
#include <gtest/gtest.h>

#include "engine/content/Fields.h"
#include "engine/content/SceneLoader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Behaviour.h"
#include "tests/support/TestEngine.h"

namespace {

using nlohmann::json;
using namespace engine;
using testing_support::TestEngine;

// Loads a scene holding a template, makes copies of it with SceneLoader::instantiate, and checks
// that the template sleeps while the copies live. Marker supplies the evidence: static counters
// tell how many behaviours woke or started, and its bound fields show where each reference points.
// The counters are shared by all Markers, so a test that reads them resets them before loading its
// scene. Two tests cover refusal, where instantiate returns null.
class Marker : public Behaviour {
  public:
    static inline int awakes = 0, starts = 0;
    ObjRef shine;   ///< inside the template
    ObjRef anchor;  ///< outside it
    const Sprite* look = nullptr;
    int bites = 0;
    static void bind(Binder<Marker>& b) {
        b.field("shine", &Marker::shine);
        b.field("anchor", &Marker::anchor);
        b.field("look", &Marker::look);
        b.field("bites", &Marker::bites);
    }
    void awake() override { ++awakes; }
    void start() override { ++starts; }
};

void registerMarker() {
    if (!BehaviourRegistry::instance().find("Marker"))
        BehaviourRegistry::instance().add<Marker>("Marker");
}

// The template carries three kinds of reference: a bare name inside it (Shine), a name outside it
// (Plate), and in Deep a full path that leads back into the template. Each has to be bound
// differently in a copy.
json templateScene() {
    return json::parse(R"({
      "name": "Templates",
      "objects": [
        {"name": "Plate", "position": [1, 1]},
        {"name": "Holder", "children": [
          {"name": "Bite", "template": true, "position": [0.5, 0], "scale": 2,
           "sprite": {"image": "effects/puff", "layer": "Effects_Layer"},
           "behaviours": [{"class": "Marker", "fields": {
             "shine": "Shine", "anchor": "Plate", "look": "effects/star", "bites": 3}}],
           "children": [{"name": "Shine", "sprite": "indicators/glow"},
                        {"name": "Deep", "behaviours": [{"class": "Marker", "fields": {
                          "shine": "Holder/Bite/Shine"}}]}]}]}
      ]
    })");
}

TEST(Templates, ATemplateIsNeverActiveNorAwakeAndNameLookupsSkipIt) {
    registerMarker();
    TestEngine t;
    Marker::awakes = Marker::starts = 0;
    t.loadScene(templateScene());
    t.step(3);
    // The template is reached by its path, because findByName does not return templates or what is
    // inside them.
    GameObject* bite = t->world().findByPath("Holder/Bite");
    ASSERT_NE(bite, nullptr);
    EXPECT_TRUE(bite->isTemplate);
    EXPECT_FALSE(bite->activeInHierarchy());
    EXPECT_EQ(t->world().findByName("Bite"), nullptr);
    EXPECT_EQ(t->world().findByName("Shine"), nullptr);
    EXPECT_EQ(Marker::awakes, 0);
    EXPECT_EQ(Marker::starts, 0);
    // Its fields are bound like any object's.
    EXPECT_EQ(bite->get<Marker>()->shine.get(), bite->findChild("Shine"));
    EXPECT_EQ(bite->get<Marker>()->bites, 3);
}

TEST(Templates, ACopyIsLiveWithItsReferencesInsideTheCopy) {
    registerMarker();
    TestEngine t;
    Marker::awakes = Marker::starts = 0;
    t.loadScene(templateScene());
    GameObject* bite = t->world().findByPath("Holder/Bite");
    GameObject* plate = t->world().findByName("Plate");
    GameObject* copy = SceneLoader::instantiate(t.engine(), *bite, plate);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, bite);
    EXPECT_FALSE(copy->isTemplate);
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_EQ(copy->parent(), plate);
    EXPECT_EQ(copy->name, "Bite");
    // The template's local position is kept as it is under the new parent. Plate stands at x = 1,
    // but the copy's local x remains 0.5.
    EXPECT_FLOAT_EQ(copy->localPosition.x, 0.5f);
    EXPECT_FLOAT_EQ(copy->localScale.x, 2);
    // Bite and Deep carry one Marker each, which makes two; the template's own pair still adds
    // nothing.
    EXPECT_EQ(Marker::awakes, 2) << "the copy's behaviours wake at once";

    auto* m = copy->get<Marker>();
    ASSERT_NE(m, nullptr);
    EXPECT_NE(m, bite->get<Marker>());
    EXPECT_EQ(m->shine.get(), copy->findChild("Shine"));
    EXPECT_EQ(m->anchor.get(), plate);
    ASSERT_NE(m->look, nullptr);
    EXPECT_EQ(m->look->name, "effects/star");
    EXPECT_EQ(m->bites, 3);
    auto* deep = copy->findChild("Deep")->get<Marker>();
    // The path says Holder/Bite/Shine, but this copy sits under Plate. The reference must be led
    // to the copy's Shine, not to the template's, which the path literally names.
    EXPECT_EQ(deep->shine.get(), copy->findChild("Shine")) << "a path into the template";
    ASSERT_NE(copy->get<SpriteRenderer>(), nullptr);
    EXPECT_EQ(copy->get<SpriteRenderer>()->sortingLayer, "Effects_Layer");

    t.step(1);
    // Waking happened inside instantiate, while start waits for the next frame.
    EXPECT_EQ(Marker::starts, 2);
    EXPECT_EQ(Marker::awakes, 2);

    // A second copy is another object; changing the first changes neither.
    m->bites = 9;
    GameObject* second = SceneLoader::instantiate(t.engine(), *bite, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->parent(), nullptr);
    // The value is 3 and not 9, because a copy is built from the template's entry and shares no
    // fields with an earlier copy.
    EXPECT_EQ(second->get<Marker>()->bites, 3);
    EXPECT_EQ(second->get<Marker>()->shine.get(), second->findChild("Shine"));
    EXPECT_EQ(bite->get<Marker>()->shine.get(), bite->findChild("Shine"));
}

TEST(Templates, ACopyWhoseOutsideReferenceIsGoneIsRefusedAndLeavesNothing) {
    registerMarker();
    TestEngine t;
    t.loadScene(templateScene());
    GameObject* bite = t->world().findByPath("Holder/Bite");
    t->world().destroy(t->world().findByName("Plate"));
    // The step lets the destruction finish before the objects are counted, so Plate's removal
    // cannot blur the comparison below.
    t.step(1);
    const std::size_t count = t->world().objects().size();
    EXPECT_EQ(SceneLoader::instantiate(t.engine(), *bite, nullptr), nullptr);
    // An equal count shows that a refused copy leaves no half-built objects behind in the world.
    EXPECT_EQ(t->world().objects().size(), count);
}

// A copy is built from the content entry of its source. An object created directly in the world
// has none, so the result is null.
TEST(Templates, AnObjectNotFromContentDoesNotCopy) {
    TestEngine t;
    GameObject& made = t->world().create("Made In Code");
    EXPECT_EQ(SceneLoader::instantiate(t.engine(), made, nullptr), nullptr);
}

}  // namespace
