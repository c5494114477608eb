// Paths read values out of the running game: roots by class, object name and
// id; object properties, children, behaviours and their fields; lists.
#include <gtest/gtest.h>

#include "engine/automation/Paths.h"
#include "tests/engine/automation/AutomationFixture.h"

using namespace automation_test;

// Sends `get` commands for a table of paths and compares the values, then does the same for paths
// that must be refused, and finally checks the full description of an object and the rounding of
// floats. The expected values come from the fixture's scene, so moving or renaming an object there
// changes the results here.
TEST(AutomationPaths, ReadValues) {
    Fixture f;
    // The id is only known once the scene is loaded, so the path that uses it is put together at
    // run time.
    const std::string id = std::to_string(f.probe->object().id());
    struct Row {
        std::string path;
        Json value;
    };
    // The positions follow from the scene: Friend stands at [-3, 0, 0] and its child at local [0,
    // 1, 0], which gives [-3, 1, 0] in the world. Bounds list the lowest corner, then the highest:
    // [1, 0, 3, 2] is a box two units wide and high around (2, 1).
    const Row rows[] = {
        {"AutomationProbe.speed", 1.0},
        {"AutomationProbe.total", 0},
        {"AutomationProbe.spot", Json::parse("[1, 2, 0]")},
        {"AutomationProbe.spot[1]", 2.0},
        {"AutomationProbe.buddy.name", "Friend"},
        {"AutomationProbe.crowd[1].name", "Target"},
        {"AutomationProbe.buddy.children[0].position", Json::parse("[-3, 1, 0]")},
        {"#Target.AutomationProbe.label", "probe"},
        {"#Target.label", "probe"},
        {"#Target.behaviours[0].class", "AutomationProbe"},
        {"#Child.parent", "Friend"},
        {"#Child.parent.name", "Friend"},
        {"#Friend.children", Json::parse(R"(["Child"])")},
        {"#Friend/Child.localPosition", Json::parse("[0, 1, 0]")},
        {"#Hidden.activeSelf", false},
        {"#Target.bounds", Json::parse("[1, 0, 3, 2]")},
        {"#Target.colliderEnabled", true},
        {"#Target.sprite", nullptr},
        {"#Button.interactable", true},
        {"@" + id + ".name", "Target"},
        {"AutomationProbe.name", nullptr},  // no such field: see the failures below
    };
    for (const Row& r : rows) {
        // This path is refused, and the ASSERT below would end the test on it. The next test
        // covers it.
        if (r.path == "AutomationProbe.name")
            continue;
        const Json a = f.driver.handle({{"cmd", "get"}, {"path", r.path}});
        ASSERT_EQ(a["ok"], true) << r.path << ": " << a.dump();
        EXPECT_EQ(a["value"], r.value) << r.path;
    }
}

TEST(AutomationPaths, FailuresNameThePath) {
    Fixture f;
    // Covers each stage at which a path can fail: no root, a root without a name, an id that is no
    // number, a root that matches nothing, a missing or unknown field, and an index outside its
    // list. `spot` has three elements, so both 9 and -1 lie outside.
    const char* bad[] = {"",
                         "#",
                         "@x",
                         "Nope.field",
                         "#Nobody.name",
                         "#Target.",
                         "#Target[0]",
                         "#Friend.children[3]",
                         "AutomationProbe.spot[9]",
                         "AutomationProbe.name",
                         "@999999.name",
                         "AutomationProbe.spot[-1]"};
    for (const char* path : bad) {
        const Json a = f.driver.handle({{"cmd", "get"}, {"path", path}});
        EXPECT_EQ(a["ok"], false) << path;
        // The empty default turns an answer without an error text into a failed check instead of
        // an exception.
        EXPECT_NE(a.value("error", "").find("path"), std::string::npos) << path << ": " << a.dump();
    }
}

TEST(AutomationPaths, AnObjectReadsAsItsDescription) {
    Fixture f;
    const Json d = f.run(R"({"cmd": "get", "path": "#Target"})")["value"];
    // A key must be present even when the object has nothing to show for it: Target has no sprite,
    // yet `sprite` is listed with null. Scripts can then read any of these without testing for it
    // first.
    for (const char* k : {"id",
                          "name",
                          "tag",
                          "active",
                          "activeSelf",
                          "position",
                          "localPosition",
                          "rotation",
                          "scale",
                          "screen",
                          "bounds",
                          "spriteBounds",
                          "sprite",
                          "color",
                          "layer",
                          "order",
                          "parent",
                          "children",
                          "animator",
                          "animatorState",
                          "playing",
                          "startColor",
                          "interactable",
                          "raycastTarget",
                          "text",
                          "fill",
                          "colliderEnabled",
                          "bindings",
                          "behaviours"})
        EXPECT_TRUE(d.contains(k)) << k;
    EXPECT_EQ(d["behaviours"], Json::parse(R"([{"class": "AutomationProbe", "enabled": true}])"));
    EXPECT_EQ(d["parent"], nullptr);
}

TEST(AutomationPaths, FloatsReadAsTheyWereWritten) {
    Fixture f;
    // Widened to double, 0.1f is about 0.10000000149 and would not equal 0.1. The check passes
    // only if the answer carries the short decimal.
    f.probe->speed = 0.1f;
    EXPECT_EQ(f.run(R"({"cmd": "get", "path": "AutomationProbe.speed"})")["value"], 0.1);
}
