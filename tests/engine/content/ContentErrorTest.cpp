// Broken content stops the load with one message naming the file, the object
// and the field (with the nearest name where one fits), and the world is left
// as it was: the running scene keeps running.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/SceneManager.h"
#include "tests/support/TestEngine.h"

namespace {

using nlohmann::json;
using testing_support::TestEngine;

// Checks refused loads by breaking a good scene in one place at a time. `goodScene` builds the
// base document, `cases` lists the changes with the words the message must contain, and `picture`
// records the world so that before and after can be compared. The scene goes into the catalog
// under this file name, which the error must start with. One test loads at once; another goes
// through a request that completes at the next frame.
const char* kFile = "scenes/test/broken.json";

/// A small scene that loads: the base every case breaks one thing of.
json goodScene() {
    // The cases address objects by index, so their order is fixed: objects 0 to 3 are Chef, Hat,
    // Sparkle and Controller, and ui 0 and 1 are Counter and Play. Inserting or moving an entry
    // would aim the pointers at the wrong object. Names matter as well, since the near misses such
    // as 'Sparkel' are built on them.
    return json::parse(R"({
      "name": "Broken",
      "objects": [
        {"name": "Chef", "prefab": "chef", "position": [-3, 0]},
        {"name": "Hat", "position": [3, 2],
         "sprite": {"image": "outfits/hat_1", "layer": "Default_Layer", "order": 3},
         "collider": {"box": [1.4, 1.2]}, "animator": {"clip": "breathe"},
         "audio": {"clip": "ui/click"},
         "behaviours": [{"class": "Spinner", "fields": {"speed": 30}}]},
        {"name": "Sparkle", "particles": "effects/sparkle"},
        {"name": "Controller",
         "behaviours": [{"class": "Clicker", "fields": {
           "label": "Counter/Text", "burst": "Sparkle", "picture": "Hat",
           "pictures": ["outfits/hat_1", "outfits/hat_2"], "sound": "ui/pop"}}]}
      ],
      "ui": [
        {"name": "Counter", "anchor": "top", "size": [400, 100],
         "children": [{"name": "Text", "stretch": true, "text": "Presses: 0"}]},
        {"name": "Play", "anchor": "bottom-right", "position": [-150, 150], "size": [200, 200],
         "image": "buttons/play",
         "button": {"onPress": [{"behaviour": "Clicker", "operation": "Click", "target": "Controller"}]}}
      ]
    })");
}

struct BrokenCase {
    const char* what;
    std::string pointer;  ///< JSON pointer of the value to replace in the good scene
    json value;
    // Each part is looked for on its own, so neither their order nor the wording between them is
    // fixed.
    std::vector<std::string> expected;  ///< parts the message must contain
};

// Most cases pair a misspelling with the name that should be suggested. Indices in pointer and
// message both count from 0, so `/fields/pictures/1` is reported as `Clicker.pictures[1]`. Objects
// below others are named by path, as in 'Chef/Hat' or 'Counter/Text'. The numeric cases use values
// a field cannot hold: 1e20 is beyond a 64-bit integer, and 1e300 is far above the float limit of
// about 3.4e38.
std::vector<BrokenCase> cases() {
    return {
        {"missing sprite",
         "/objects/1/sprite/image",
         "outfits/hat_9",
         {"object 'Hat'", "sprite.image", "no sprite named 'outfits/hat_9'",
          "did you mean 'outfits/hat_1'"}},
        {"unknown class",
         "/objects/1/behaviours/0/class",
         "Spiner",
         {"object 'Hat'", "behaviours[0].class", "no behaviour class 'Spiner'",
          "did you mean 'Spinner'"}},
        {"wrong field type",
         "/objects/1/behaviours/0/fields/speed",
         "fast",
         {"object 'Hat'", "Spinner.speed", "expected a number"}},
        {"a whole number too big for its field",
         "/objects/3/behaviours/0/fields/step",
         1e20,
         {"object 'Controller'", "Clicker.step", "expected a whole number from"}},
        {"a number too big for a float",
         "/objects/1/behaviours/0/fields/speed",
         1e300,
         {"object 'Hat'", "Spinner.speed", "a float can hold"}},
        {"unknown field",
         "/objects/1/behaviours/0/fields/sped",
         30,
         {"object 'Hat'", "Spinner.sped", "no field 'sped'", "did you mean 'speed'"}},
        {"reference to nothing",
         "/objects/3/behaviours/0/fields/burst",
         "Sparkel",
         {"object 'Controller'", "Clicker.burst", "no object named 'Sparkel'",
          "did you mean 'Sparkle'"}},
        {"reference to an object without the component",
         "/objects/3/behaviours/0/fields/label",
         "Counter",
         {"object 'Controller'", "Clicker.label", "'Counter'"}},
        {"missing sprite in a list",
         "/objects/3/behaviours/0/fields/pictures/1",
         "outfits/hat_22",
         {"object 'Controller'", "Clicker.pictures[1]", "no sprite named 'outfits/hat_22'",
          "did you mean 'outfits/hat_2'"}},
        {"missing clip in a field",
         "/objects/3/behaviours/0/fields/sound",
         "ui/popp",
         {"object 'Controller'", "Clicker.sound", "no clip named 'ui/popp'",
          "did you mean 'ui/pop'"}},
        {"misspelt key",
         "/objects/1/sprit",
         json::object(),
         {"object 'Hat'", "sprit", "unknown key", "did you mean 'sprite'"}},
        {"misspelt component key",
         "/objects/1/collider/bx",
         json::array({1, 1}),
         {"object 'Hat'", "collider.bx", "unknown key", "did you mean 'box'"}},
        {"sprite fill out of range",
         "/objects/1/sprite/fill",
         1.5,
         {"object 'Hat'", "sprite.fill", "from 0 to 1"}},
        {"unknown fill edge",
         "/objects/1/sprite/fillFrom",
         "middle",
         {"object 'Hat'", "sprite.fillFrom", "middle"}},
        {"wrong type of a component value",
         "/objects/1/sprite/order",
         "front",
         {"object 'Hat'", "sprite.order", "expected a whole number"}},
        {"missing clip",
         "/objects/1/audio/clip",
         "ui/clik",
         {"object 'Hat'", "audio.clip", "no clip named 'ui/clik'", "did you mean 'ui/click'"}},
        {"missing animation",
         "/objects/1/animator/clip",
         "breath",
         {"object 'Hat'", "animator.clip", "no animation named 'breath'",
          "did you mean 'breathe'"}},
        {"missing effect",
         "/objects/2/particles",
         "effects/sparkles",
         {"object 'Sparkle'", "particles.preset", "no effect named 'effects/sparkles'",
          "did you mean 'effects/sparkle'"}},
        {"unknown sorting layer",
         "/objects/1/sprite/layer",
         "Default_layr",
         {"object 'Hat'", "sprite.layer", "no sorting layer", "did you mean 'Default_Layer'"}},
        {"unknown prefab",
         "/objects/0/prefab",
         "chefs",
         {"object 'Chef'", "prefab", "no prefab named 'chefs'", "did you mean 'chef'"}},
        {"override of a child the prefab lacks",
         "/objects/0/overrides",
         json{{"Hatt", {{"sprite", "outfits/hat_1_worn"}}}},
         {"object 'Chef'", "overrides.Hatt", "no child 'Hatt'", "did you mean 'Hat'"}},
        {"bad value inside a prefab's child",
         "/objects/0/overrides",
         json{{"Hat", {{"sprite", {{"order", "top"}}}}}},
         {"object 'Chef/Hat'", "sprite.order", "expected a whole number"}},
        {"nameless object", "/objects/1/name", nullptr, {"objects[1].name", "expected a string"}},
        {"misspelt operation",
         "/ui/1/button/onPress/0/operation",
         "Clik",
         {"object 'Play'", "button.onPress[0].operation", "no operation 'Clik'",
          "did you mean 'Click'"}},
        {"binding to a behaviour the target lacks",
         "/ui/1/button/onPress/0/target",
         "Sparkle",
         {"object 'Play'", "button.onPress[0].behaviour", "'Sparkle' has no Clicker"}},
        {"binding to nothing",
         "/ui/1/button/onPress/0/target",
         "Controler",
         {"object 'Play'", "button.onPress[0].target", "no object named 'Controler'",
          "did you mean 'Controller'"}},
        {"argument of the wrong kind",
         "/ui/1/button/onPress/0/operation",
         "Add",
         {"object 'Play'", "button.onPress[0].argument", "missing", "Add"}},
        {"misspelt key of a UI child",
         "/ui/0/children/0/txt",
         "x",
         {"object 'Counter/Text'", "txt", "unknown key", "did you mean 'text'"}},
        {"unknown anchor",
         "/ui/0/anchor",
         "topp",
         {"object 'Counter'", "anchor", "did you mean 'top'"}},
        {"misspelt scene key", "/objcts", json::array(), {"objcts", "did you mean 'objects'"}},
        {"bad camera",
         "/camera",
         json{{"halfHeight", "big"}},
         {"camera.halfHeight", "expected a number"}},
    };
}

// What must stay the same across a refused load. Ids are kept beside paths because a world torn
// down and rebuilt could show the same names with different objects.
struct WorldPicture {
    std::vector<std::pair<engine::ObjectId, std::string>> objects;
    std::string scene;
    // Compares member by member, so a change in the order of objects counts as a difference too.
    bool operator==(const WorldPicture&) const = default;
};

WorldPicture picture(TestEngine& t) {
    WorldPicture p;
    for (engine::GameObject* o : t->world().objects())
        p.objects.emplace_back(o->id(), o->path());
    p.scene = t->scenes().activeScene();
    return p;
}

TEST(ContentErrors, TheGoodSceneLoads) {
    TestEngine t;
    // Proves the base document is sound. Without this, the cases could be failing over something
    // other than the one value they change.
    t->scenes().catalog().add("Broken", goodScene(), kFile);
    std::string error;
    EXPECT_TRUE(t->scenes().loadNow(t.engine(), "Broken", &error)) << error;
}

TEST(ContentErrors, EachFaultNamesFileObjectAndFieldAndLeavesTheWorldAsItWas) {
    TestEngine t;
    // In a braced JSON list, entries that are all pairs starting with a string form an object;
    // anything else forms an array. The extra braces around the single object and the single
    // behaviour are what make them lists.
    t.loadScene({{"name", "Running"},
                 {"objects",
                  {{{"name", "Spinning Hat"},
                    {"sprite", "outfits/hat_3"},
                    {"behaviours", {{{"class", "Spinner"}}}}}}}});
    t.step(2);
    for (const BrokenCase& c : cases()) {
        SCOPED_TRACE(c.what);
        // Starts from a new copy each time, so the faults never add up and each message belongs to
        // one change.
        json doc = goodScene();
        // Writing through a JSON pointer adds the key if it is absent. That is how misspelt keys
        // get in: `/objects/1/collider/bx` lands beside the valid `box`, and `/camera` is new
        // altogether.
        doc[json::json_pointer(c.pointer)] = c.value;
        // Every case reuses the name "Broken", so the load below has to pick up the document just
        // added and not the one from the case before.
        t->scenes().catalog().add("Broken", doc, kFile);
        // Taken after the catalog entry and right before the load, so any difference found later
        // comes from the load itself.
        const WorldPicture before = picture(t);
        std::string error;
        EXPECT_FALSE(t->scenes().loadNow(t.engine(), "Broken", &error));
        // Searching backwards from position 0 can only match at the very start, which makes this a
        // test for the prefix.
        EXPECT_EQ(error.rfind(std::string(kFile) + ": ", 0), 0u) << error;
        for (const std::string& part : c.expected)
            EXPECT_NE(error.find(part), std::string::npos) << "'" << part << "' not in: " << error;
        // Compared once straight after the refusal and again after a frame, so objects that linger
        // and objects removed late both show up.
        EXPECT_EQ(picture(t), before);
        t.step(1);  // the refused objects are freed; the running scene runs on
        EXPECT_EQ(picture(t), before);
    }
}

TEST(ContentErrors, ARefusedLoadRequestLeavesTheActiveSceneRunning) {
    TestEngine t;
    t.loadScene({{"name", "Running"},
                 {"objects",
                  {{{"name", "Spinning Hat"},
                    {"behaviours", {{{"class", "Spinner"}, {"fields", {{"speed", 60}}}}}}}}}});
    json doc = goodScene();
    doc["objects"][1]["sprite"]["image"] = "outfits/hat_9";
    t->scenes().catalog().add("Broken", doc, kFile);
    // Returns true although the content is broken: the request is accepted here, and the content
    // is judged only when the load runs.
    ASSERT_TRUE(t->scenes().loadScene("Broken"));
    t.step(1);  // the load completes (and is refused) at the frame boundary
    EXPECT_EQ(t->scenes().activeScene(), "Running");
    // Read after the refusal, so the turn measured below happens entirely in the scene that was
    // kept.
    const float before = t->world().findByName("Spinning Hat")->localRotation;
    // Thirty frames are half a second of game time, which at a speed of 60 makes a turn of 30
    // degrees.
    t.step(30);
    EXPECT_NEAR(t->world().findByName("Spinning Hat")->localRotation - before, 30, 1e-3)
        << "the spinner still turns at 60 degrees a second";
    // This name exists only in the refused scene, so finding it would mean that part of that scene
    // had been left in the world.
    EXPECT_EQ(t->world().findByName("Hat"), nullptr);
}

}  // namespace
