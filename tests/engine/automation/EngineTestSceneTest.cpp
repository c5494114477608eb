// Every command on the engine's own test scene, as a QA script plays it: the
// chef is dragged, the play button counts presses with a sound, the hat
// spins, the background stamps stars.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Engine.h"
#include "engine/automation/Driver.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/TempPath.h"
#include "tests/support/TestEngine.h"

namespace {

using Json = nlohmann::json;
// Drives one scene through the command protocol. SceneRun loads it into a fresh test engine and
// passes parsed commands to a driver on that engine. The first test plays a table of steps on a
// single run, so an expected value can depend on the steps before it. The second looks closely at
// one button press: the sound it leaves and the binding behind it.
constexpr const char* kScene = "Engine Test Scene";

struct SceneRun {
    SceneRun() : driver(t.engine()) {
        std::string error;
        loaded = t->scenes().loadNow(t.engine(), kScene, &error);
        // Googletest's ASSERT macros return from the function and so cannot be used in a
        // constructor. The failure is reported here, and each test stops itself by asserting on
        // `loaded`.
        EXPECT_TRUE(loaded) << error;
    }
    Json run(const std::string& command) { return driver.handle(Json::parse(command)); }
    // Declared before the driver because the driver is constructed from this engine. Members are
    // built in declaration order and destroyed in reverse, so the engine also outlives the driver.
    testing_support::TestEngine t;
    engine::automation::Driver driver;
    bool loaded = false;
};

}  // namespace

TEST(AutomationOnEngineTestScene, EveryCommandWorksOnIt) {
    SceneRun s;
    ASSERT_TRUE(s.loaded);
    const std::string shot = testing_support::tempPath("engine-test-scene").string() + ".png";
    struct Step {
        std::string command;
        std::string path;  ///< read after the command; empty: nothing to read
        Json expected;
    };
    // The order of the rows matters. The tap counts as the first drop and the drag as the second.
    // The first click brings the count to 1, `set` raises the step to 5, and the next click gives
    // 1 + 5, read as "Presses: 6". The late `load` starts the scene afresh, so the count reads 0
    // again.
    const Step steps[] = {
        {R"({"cmd": "state"})", "", nullptr},
        {R"({"cmd": "step", "frames": 2})", "", nullptr},
        {R"({"cmd": "buttons"})", "", nullptr},
        {R"({"cmd": "find", "name": "Chef"})", "", nullptr},
        {R"({"cmd": "get", "path": "#Chef.behaviours[0].class"})", "", nullptr},
        {R"({"cmd": "tap", "at": "#Chef"})", "Dragger.drops", 1},
        {R"({"cmd": "drag", "from": "#Chef", "to": [0, 0], "frames": 10})", "Dragger.drops", 2},
        {R"({"cmd": "pointer", "action": "down", "at": [-7, 3]})", "Stamper.stamped", 1},
        {R"({"cmd": "pointer", "action": "move", "at": [1, 1]})", "", nullptr},
        {R"({"cmd": "pointer", "action": "up"})", "", nullptr},
        {R"({"cmd": "click", "path": "#Play Button"})", "Clicker.count", 1},
        {R"({"cmd": "set", "path": "Clicker.step", "value": 5})", "", nullptr},
        {R"({"cmd": "click", "path": "#Play Button"})", "#Count Label/Text.text", "Presses: 6"},
        {R"({"cmd": "until", "path": "Spinner.speed", "equals": 180, "max_frames": 5})", "",
         nullptr},
        {R"({"cmd": "sounds"})", "", nullptr},
        {R"({"cmd": "key", "key": "escape", "action": "down"})", "", nullptr},
        {R"({"cmd": "key", "key": "escape", "action": "up"})", "", nullptr},
        {R"({"cmd": "online", "value": false})", "", nullptr},
        {R"({"cmd": "seed", "value": 3})", "", nullptr},
        {R"({"cmd": "log"})", "", nullptr},
        {R"({"cmd": "urls"})", "", nullptr},
        {R"({"cmd": "settings", "set": {"Consent": 1}})", "", nullptr},
        {R"({"cmd": "ads"})", "", nullptr},
        {R"({"cmd": "screenshot", "file": ")" + shot + R"("})", "", nullptr},
        {R"({"cmd": "load", "scene": "Engine Test Scene"})", "Clicker.count", 0},
        {R"({"cmd": "quit"})", "", nullptr},
    };
    for (const Step& step : steps) {
        const Json a = s.run(step.command);
        // Stops at the first refused command, since later rows build on what earlier ones left
        // behind.
        ASSERT_EQ(a["ok"], true) << step.command << " -> " << a.dump();
        if (step.path.empty())
            continue;
        const Json v = s.driver.handle({{"cmd", "get"}, {"path", step.path}});
        EXPECT_EQ(v["value"], step.expected) << step.command << " then " << step.path;
    }
    // The table's own `sounds` row already took the events of the clicks, so a second reading must
    // find nothing.
    EXPECT_EQ(s.run(R"({"cmd": "sounds"})")["events"], Json::array()) << "sounds clears";
    std::filesystem::remove(shot);
}

TEST(AutomationOnEngineTestScene, ClickedPlayButtonSoundsAndCounts) {
    SceneRun s;
    ASSERT_TRUE(s.loaded);
    // Takes whatever was recorded before the click, so the events read below can only come from
    // after this point.
    s.run(R"({"cmd": "sounds"})");
    ASSERT_EQ(s.run(R"({"cmd": "click", "path": "#Play Button"})")["ok"], true);
    const Json events = s.run(R"({"cmd": "sounds"})")["events"];
    ASSERT_FALSE(events.empty());
    // Only the newest event is compared, which leaves room for others recorded before it.
    EXPECT_EQ(events.back(), Json::parse(R"({"kind": "effect", "clip": "ui/pop",
                                             "source": "Controller"})"));
    const Json bindings = s.run(R"({"cmd": "get", "path": "#Play Button.bindings"})")["value"];
    EXPECT_EQ(bindings[0], Json::parse(R"({"behaviour": "Clicker", "operation": "Click",
                                            "argument": null})"));
}
