// Every protocol command through the driver: what it answers on the happy
// path, and that a refused one names what is wrong, changes nothing and runs
// no frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/Engine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Device.h"
#include "engine/platform/Settings.h"
#include "tests/engine/automation/AutomationFixture.h"
#include "tests/support/TempPath.h"

using namespace automation_test;

namespace {

// One row of the table below. A row with a check must be answered with ok true and then pass that
// check; a row without one must be refused. The title also becomes the test's name with everything
// but letters and digits dropped, so titles must still differ after that.
struct Case {
    const char* title;
    std::string command;
    /// Checks the answer of a command that should succeed; null for a refusal.
    std::function<void(Fixture&, const Json&, long long framesBefore)> check;
    /// For a refusal: a piece of the error text.
    const char* errorHas = "";
};

// GoogleTest finds this by its name and argument, and prints the title of a failing row instead of
// the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.title;
}

std::string tempFile(const std::string& name) {
    return testing_support::tempPath("automation").string() + "-" + name;
}

// Each row runs against a new Fixture, which starts at frame 1, so rows do not affect each other
// and framesBefore is 1. The recording commands rely on the entries that the test body adds first.
// Times turn into frames at 60 a second: 0.04 seconds is 2.4 frames and runs 3, and 0.05 seconds
// is exactly 3 and must not become 4.
const Case kCases[] = {
    // --- state ---
    {"state answers the run's clock and switches", R"({"cmd": "state"})",
     [](Fixture&, const Json& a, long long before) {
         EXPECT_EQ(a["scene"], kSceneA);
         // Asking for the state runs no frame, so the clock still reads what it did before.
         EXPECT_EQ(a["frame"], before);
         for (const char* k :
              {"time", "realTime", "timeScale", "online", "aspect", "multiTouch", "quitRequested"})
             EXPECT_TRUE(a.contains(k)) << k;
         EXPECT_EQ(a["timeScale"], 1.0);
         EXPECT_EQ(a["quitRequested"], false);
     }},
    {"unknown command", R"({"cmd": "dance"})", nullptr, "unknown command 'dance'"},
    {"command without a name", R"({"frames": 2})", nullptr, "missing argument 'cmd'"},
    // --- step ---
    {"step runs frames", R"({"cmd": "step", "frames": 3})",
     [](Fixture& f, const Json& a, long long before) {
         EXPECT_EQ(a["frame"], before + 3);
         EXPECT_EQ(a["scene"], kSceneA);
         EXPECT_EQ(f.probe->ticks, before + 3);  // one update a frame since the first
     }},
    {"step by seconds rounds up to whole frames", R"({"cmd": "step", "seconds": 0.04})",
     [](Fixture&, const Json& a, long long before) { EXPECT_EQ(a["frame"], before + 3); }},
    {"step by exact seconds", R"({"cmd": "step", "seconds": 0.05})",
     [](Fixture&, const Json& a, long long before) { EXPECT_EQ(a["frame"], before + 3); }},
    {"step of no frames", R"({"cmd": "step", "frames": 0})", nullptr, "'frames'"},
    {"step of endless seconds", R"({"cmd": "step", "seconds": 1e300})", nullptr, "'seconds'"},
    // --- until ---
    {"until waits for a value", R"({"cmd": "until", "path": "AutomationProbe.ticks",
       "equals": 6, "max_frames": 20})",
     [](Fixture&, const Json& a, long long) {
         // Ticks stand at 1 after the set-up frame and grow by one a frame, so 6 is reached in
         // frame 6 after 5 frames, well inside the limit of 20.
         EXPECT_EQ(a["value"], 6);
         EXPECT_EQ(a["frame"], 6);
         EXPECT_EQ(a["frames"], 5);
     }},
    {"until on a class that does not exist", R"({"cmd": "until", "path": "NoSuchClass.x",
       "equals": 1, "max_frames": 5})",
     nullptr, "NoSuchClass"},
    // --- get ---
    {"get an object's property", R"({"cmd": "get", "path": "#Target.position"})",
     [](Fixture&, const Json& a, long long) { EXPECT_EQ(a["value"], Json::parse("[2, 1, 0]")); }},
    {"get a name the object lacks", R"({"cmd": "get", "path": "#Target.nosuch"})", nullptr,
     "nosuch"},
    // --- set ---
    {"set a live number field", R"({"cmd": "set", "path": "AutomationProbe.speed", "value": 2.5})",
     [](Fixture& f, const Json& a, long long) {
         EXPECT_EQ(a["value"], 2.5);
         EXPECT_EQ(f.probe->speed, 2.5f);
     }},
    {"set a static field", R"({"cmd": "set", "path": "AutomationProbe.total", "value": 4})",
     [](Fixture&, const Json& a, long long) {
         EXPECT_EQ(a["value"], 4);
         EXPECT_EQ(AutomationProbe::total, 4);
     }},
    {"set a string through the object", R"({"cmd": "set", "path": "#Target.AutomationProbe.label",
       "value": "new"})",
     [](Fixture& f, const Json&, long long) { EXPECT_EQ(f.probe->label, "new"); }},
    {"set a value of the wrong type", R"({"cmd": "set", "path": "AutomationProbe.count",
       "value": "many"})",
     nullptr, "AutomationProbe.count"},
    {"set a whole number too big to hold", R"({"cmd": "set", "path": "AutomationProbe.count",
       "value": 1e20})",
     nullptr, "out of range"},
    {"set a vector field", R"({"cmd": "set", "path": "AutomationProbe.spot", "value": [1, 1]})",
     nullptr, "booleans, numbers and strings"},
    {"set a description property", R"({"cmd": "set", "path": "#Target.active", "value": false})",
     nullptr, "not a behaviour field"},
    // --- find ---
    {"find a hidden object by name", R"({"cmd": "find", "name": "Hidden"})",
     [](Fixture&, const Json& a, long long) {
         // Hidden is inactive, and finding it by name has to work all the same.
         EXPECT_EQ(a["name"], "Hidden");
         EXPECT_EQ(a["active"], false);
         EXPECT_EQ(a["tag"], "Secret");
     }},
    {"find by tag", R"({"cmd": "find", "tag": "Secret"})",
     [](Fixture&, const Json& a, long long) { EXPECT_EQ(a["name"], "Hidden"); }},
    {"find a name nobody has", R"({"cmd": "find", "name": "Nobody"})", nullptr, "'Nobody'"},
    // --- buttons ---
    {"buttons lists every UI button, inactive ones too", R"({"cmd": "buttons"})",
     [](Fixture&, const Json& a, long long) {
         ASSERT_EQ(a["buttons"].size(), 2u);
         EXPECT_EQ(a["buttons"][0]["name"], "Button");
         EXPECT_EQ(a["buttons"][0]["interactable"], true);
         EXPECT_EQ(a["buttons"][1]["active"], false);
     }},
    // --- pointer ---
    {"pointer down on an object", R"({"cmd": "pointer", "action": "down", "at": [2, 1]})",
     [](Fixture& f, const Json& a, long long before) {
         // The command runs one frame, which delivers the press as down@2. No release follows, so
         // the pointer is still held when it answers.
         EXPECT_EQ(a["frame"], before + 1);
         EXPECT_TRUE(f.t->input().pointerHeld());
         EXPECT_EQ(f.probe->seen, std::vector<std::string>{"down@" + std::to_string(before + 1)});
     }},
    {"pointer with an unknown action", R"({"cmd": "pointer", "action": "press", "at": [0, 0]})",
     nullptr, "'action'"},
    {"pointer down without a place", R"({"cmd": "pointer", "action": "down"})", nullptr, "'at'"},
    // --- tap ---
    {"tap an object by path", R"({"cmd": "tap", "at": "#Target"})",
     [](Fixture& f, const Json& a, long long before) {
         // One frame for the press and one for the release; the probe gets an event in each.
         EXPECT_EQ(a["frame"], before + 2);
         EXPECT_EQ(f.probe->seen.size(), 2u);
     }},
    {"tap an object that is not there", R"({"cmd": "tap", "at": "#Nobody"})", nullptr, "Nobody"},
    {"tap a malformed place", R"({"cmd": "tap", "at": [1]})", nullptr, "'at'"},
    // --- drag ---
    {"drag from an object", R"({"cmd": "drag", "from": "#Target", "to": [-2, -2], "frames": 5})",
     [](Fixture& f, const Json& a, long long before) {
         EXPECT_EQ(a["frame"], before + 7);  // down, five moves, up
         // The drag ends at (-2, -2), well off the target, yet the probe gets all seven events: an
         // object that took the press keeps receiving the pointer until it is let go. With a start
         // at frame 1 the release comes as up@8.
         ASSERT_EQ(f.probe->seen.size(), 7u);
         EXPECT_EQ(f.probe->seen.back(), "up@" + std::to_string(before + 7));
         EXPECT_FALSE(f.t->input().pointerHeld());
     }},
    {"drag without letting go", R"({"cmd": "drag", "from": [2, 1], "to": [0, 0], "frames": 2,
       "release": false})",
     [](Fixture& f, const Json& a, long long before) {
         // Down and two moves make three frames; the frame for the release is left out.
         EXPECT_EQ(a["frame"], before + 3);
         EXPECT_TRUE(f.t->input().pointerHeld());
     }},
    {"drag of no frames", R"({"cmd": "drag", "from": [2, 1], "to": [0, 0], "frames": 0})", nullptr,
     "'frames'"},
    // --- click ---
    {"click a UI button", R"({"cmd": "click", "path": "#Button"})",
     [](Fixture& f, const Json& a, long long before) {
         // Press and release take a frame each, and the pair counts as one button press.
         EXPECT_EQ(a["frame"], before + 2);
         EXPECT_EQ(f.buttonPresses, 1);
     }},
    {"click a button that is not active", R"({"cmd": "click", "path": "#OffButton"})", nullptr,
     "not active"},
    {"click something that is no button", R"({"cmd": "click", "path": "#Target"})", nullptr,
     "no UI button"},
    // --- key ---
    {"key escape down", R"({"cmd": "key", "key": "escape", "action": "down"})",
     [](Fixture& f, const Json& a, long long before) {
         EXPECT_EQ(a["frame"], before + 1);
         EXPECT_TRUE(f.t->input().keyHeld(engine::Key::Escape));
     }},
    {"key the game does not read", R"({"cmd": "key", "key": "space", "action": "down"})", nullptr,
     "'key'"},
    // --- load ---
    {"load a scene by name", R"({"cmd": "load", "scene": "Automation Fixture B"})",
     [](Fixture& f, const Json& a, long long) {
         EXPECT_EQ(a["scene"], kSceneB);
         // The old scene's objects are gone after a load, the probe among them, so a check here
         // must not use f.probe.
         EXPECT_EQ(f.t->world().findByName("Target"), nullptr);
     }},
    {"load a scene by number", R"({"cmd": "load", "scene": 1})",
     [](Fixture&, const Json& a, long long) { EXPECT_EQ(a["scene"], kSceneB); }},
    {"load a scene that does not exist", R"({"cmd": "load", "scene": "No Such Scene"})", nullptr,
     "'No Such Scene'"},
    {"load a scene number that does not exist", R"({"cmd": "load", "scene": 99})", nullptr, "99"},
    // --- online ---
    {"online off", R"({"cmd": "online", "value": false})",
     [](Fixture& f, const Json&, long long) { EXPECT_FALSE(f.t->device().online); }},
    {"online with a word", R"({"cmd": "online", "value": "no"})", nullptr, "'value'"},
    // --- seed ---
    {"seed the generator", R"({"cmd": "seed", "value": 7})",
     [](Fixture&, const Json& a, long long) { EXPECT_EQ(a["seed"], 7); }},
    {"seed with a fraction", R"({"cmd": "seed", "value": 1.5})", nullptr, "'value'"},
    // --- log ---
    {"log answers the lines and clears them", R"({"cmd": "log"})",
     [](Fixture& f, const Json& a, long long) {
         // The fixture wrote one line before the command.
         ASSERT_FALSE(a["lines"].empty());
         // Compares the last line, so earlier ones do no harm. Without a clear argument the
         // command empties the log, and the second call finds nothing.
         EXPECT_EQ(a["lines"].back(), Json::parse(R"({"level": "error", "text": "boom"})"));
         EXPECT_TRUE(f.run(R"({"cmd": "log"})")["lines"].empty());
     }},
    {"log with a bad clear", R"({"cmd": "log", "clear": "yes"})", nullptr, "'clear'"},
    // --- sounds ---
    {"sounds answers the events", R"({"cmd": "sounds", "clear": false})",
     [](Fixture&, const Json& a, long long) {
         ASSERT_EQ(a["events"].size(), 1u);
         // The test body records this event with an empty clip name, which is answered as null.
         EXPECT_EQ(a["events"][0],
                   Json::parse(R"({"kind": "effect", "clip": null, "source": "Target"})"));
     }},
    {"sounds with a bad clear", R"({"cmd": "sounds", "clear": 1})", nullptr, "'clear'"},
    // --- urls ---
    {"urls answers what was opened", R"({"cmd": "urls"})",
     [](Fixture& f, const Json& a, long long) {
         EXPECT_EQ(a["urls"], Json::parse(R"(["https://example.org/cake"])"));
         EXPECT_TRUE(f.t->device().openedUrls().empty());
     }},
    {"urls with a bad clear", R"({"cmd": "urls", "clear": null})", nullptr, "'clear'"},
    // --- settings ---
    {"settings set and delete", R"({"cmd": "settings", "set": {"Consent": 1}, "delete": ["Old"]})",
     [](Fixture&, const Json& a, long long) {
         // The answer holds the values left after both changes. The test body stored Old as 3, so
         // its absence shows that the delete took effect.
         EXPECT_EQ(a["values"], Json::parse(R"({"Consent": 1})"));
     }},
    {"settings with a word for a number", R"({"cmd": "settings", "set": {"Consent": "yes"}})",
     nullptr, "'Consent'"},
    // --- screenshot ---
    {"screenshot of an unwritable file", R"({"cmd": "screenshot",
       "file": "/no/such/folder/shot.png"})",
     nullptr, "'file'"},
    // --- ads ---
    {"ads before any advertising", R"({"cmd": "ads"})",
     [](Fixture&, const Json& a, long long) {
         // The ads command also works before the game has started any advertising, and answers
         // zero counts and empty lists.
         EXPECT_EQ(a["initializeCalls"], 0);
         EXPECT_EQ(a["banner"]["exists"], false);
         EXPECT_TRUE(a["requests"].empty());
     }},
    {"ads told to fail loads", R"({"cmd": "ads", "set": {"fill": false, "loadFrames": 2}})",
     [](Fixture&, const Json& a, long long) { EXPECT_EQ(a["interstitialShows"], 0); }},
    {"ads with an unknown setting", R"({"cmd": "ads", "set": {"colour": "red"}})", nullptr,
     "'colour'"},
    // --- quit ---
    {"quit", R"({"cmd": "quit"})",
     [](Fixture& f, const Json&, long long) { EXPECT_TRUE(f.driver.quitAsked()); }},
};

class DriverCommand : public ::testing::TestWithParam<Case> {};

}  // namespace

TEST_P(DriverCommand, AnswersAsTheProtocolSays) {
    const Case& c = GetParam();
    Fixture f;
    // Something for the recording commands to report.
    engine::log::clearKept();
    // The kept log outlives a fixture, so it is emptied first; this is then the line that the log
    // row expects last.
    engine::log::error("boom");
    // Put straight into the record, so no clip or source is needed.
    f.t->audio().events().push_back({"effect", "", "Target"});
    f.t->device().openURL("https://example.org/cake");
    f.t->settings().setInt("Old", 3);

    const long long before = f.frame();
    const Json answer = f.run(c.command);
    // Stops here if the field is missing, because reading an absent key from a const JSON object
    // is undefined.
    ASSERT_TRUE(answer.contains("ok")) << answer.dump();
    if (c.check) {
        ASSERT_EQ(answer["ok"], true) << answer.dump();
        c.check(f, answer, before);
    } else {
        ASSERT_EQ(answer["ok"], false) << answer.dump();
        // A missing error text counts as empty and fails the search. An empty errorHas would match
        // anything, so a refusal row needs a text of its own.
        EXPECT_NE(answer.value("error", "").find(c.errorHas), std::string::npos) << answer.dump();
        EXPECT_EQ(f.frame(), before) << "a refused command runs no frame";
        // Signs that nothing changed: the probe saw no pointer event and Target is still the very
        // object the fixture made, so no scene was loaded.
        EXPECT_TRUE(f.probe->seen.empty());
        EXPECT_EQ(f.t->world().findByName("Target"), &f.probe->object());
    }
}

INSTANTIATE_TEST_SUITE_P(Automation, DriverCommand, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // GoogleTest wants parameter names made of letters, digits and
                             // underscores, without repeats, so spaces and punctuation are
                             // dropped: "online off" becomes onlineoff. The cast matters because
                             // isalnum is undefined for a negative char.
                             std::string name;
                             for (const char* p = info.param.title; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p)))
                                     name += *p;
                             return name;
                         });

TEST(DriverCommands, MalformedCommandsAreRefused) {
    Fixture f;
    // A list, a bare word, null, a name that is a number, and a command without its path. They go
    // straight to handle, since run parses text, and each must come back as an answer with an
    // error text, not as an exception.
    for (const Json& bad : {Json::array({1, 2}), Json("step"), Json(nullptr), Json{{"cmd", 3}},
                            Json{{"cmd", "get"}}}) {
        const Json a = f.driver.handle(bad);
        EXPECT_EQ(a["ok"], false) << bad.dump();
        EXPECT_TRUE(a["error"].is_string()) << bad.dump();
    }
}

TEST(DriverCommands, ScreenshotWritesAPng) {
    Fixture f;
    const std::string file = tempFile("shot.png");
    // A file left by an earlier run would otherwise pass for this one.
    std::filesystem::remove(file);
    const Json a = f.driver.handle({{"cmd", "screenshot"}, {"file", file}});
    ASSERT_EQ(a["ok"], true) << a.dump();
    EXPECT_EQ(a["width"], 1280);
    EXPECT_EQ(a["height"], 720);
    std::ifstream in(file, std::ios::binary);
    // The first 24 bytes of a PNG: 8 of signature, 4 of chunk length, 4 of chunk type, then 4 each
    // for width and height.
    char head[24] = {};
    in.read(head, sizeof head);
    // Fails for a missing file and for one shorter than 24 bytes.
    ASSERT_TRUE(in) << "no PNG written at " << file;
    EXPECT_EQ(std::string(head, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    // Joins four bytes, highest first, as PNG stores numbers. They are read as unsigned since char
    // may be signed: 720 is stored as 00 00 02 D0, and D0 must count as 208 to give 2 x 256 + 208.
    auto be32 = [&](int at) {
        const auto* u = reinterpret_cast<const unsigned char*>(head + at);
        return (u[0] << 24) | (u[1] << 16) | (u[2] << 8) | u[3];
    };
    EXPECT_EQ(be32(16), 1280);  // the IHDR chunk's width and height
    EXPECT_EQ(be32(20), 720);
    std::filesystem::remove(file);
}

TEST(DriverCommands, EndedRunRefusesFrames) {
    Fixture f;
    f.driver.endRun("the window was closed");
    const long long before = f.frame();
    // The reason given to endRun comes back in the error of a command that needs a frame.
    const Json a = f.run(R"({"cmd": "step", "frames": 1})");
    EXPECT_EQ(a["ok"], false);
    EXPECT_NE(a["error"].get<std::string>().find("window was closed"), std::string::npos);
    EXPECT_EQ(f.frame(), before);
    EXPECT_EQ(f.run(R"({"cmd": "state"})")["ok"], true) << "reading still works";
}
