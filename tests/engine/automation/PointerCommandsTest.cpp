// The pointer commands as a player's touch: press, hold and release land in
// distinct frames; a tap reaches an object by its path and a UI button by its
// screen rectangle.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/automation/AutomationFixture.h"

using namespace automation_test;

namespace {

// Plays pointer commands against the fixture and compares the probe's log, a list of entries such
// as "down@4", with the frames the commands should have taken. This helper builds such entries.
// Frames are counted from a start value read before the first command, so the checks do not depend
// on how many frames the fixture has already run. Touches on UI are checked by the button's
// counter instead.
std::string at(const char* event, long long frame) {
    return std::string(event) + "@" + std::to_string(frame);
}

}  // namespace

TEST(PointerCommands, PressHoldReleaseInDistinctFrames) {
    Fixture f;
    const long long start = f.frame();
    engine::Input& in = f.t->input();

    ASSERT_EQ(f.run(R"({"cmd": "pointer", "action": "down", "at": "#Target"})")["ok"], true);
    // Still true after the command returns, because the frame that saw the press is the latest one
    // run.
    EXPECT_TRUE(in.pointerPressed());
    ASSERT_EQ(f.run(R"({"cmd": "step", "frames": 2})")["ok"], true);
    EXPECT_TRUE(in.pointerHeld()) << "a held pointer stays held through step";
    EXPECT_FALSE(in.pointerPressed());
    ASSERT_EQ(f.run(R"({"cmd": "pointer", "action": "move", "at": [5, 3]})")["ok"], true);
    ASSERT_EQ(f.run(R"({"cmd": "pointer", "action": "up"})")["ok"], true);
    EXPECT_TRUE(in.pointerReleased());
    EXPECT_FALSE(in.pointerHeld());

    // One frame for the press, two for the step, one for the move and one for the release make
    // five. The move shows up as another held frame.
    EXPECT_EQ(f.probe->seen, (std::vector<std::string>{at("down", start + 1), at("held", start + 2),
                                                       at("held", start + 3), at("held", start + 4),
                                                       at("up", start + 5)}));
    EXPECT_EQ(f.frame(), start + 5);
}

TEST(PointerCommands, DownWhileHeldReleasesFirstAndUpWhileFreeRunsAFrame) {
    Fixture f;
    const long long start = f.frame();
    f.run(R"({"cmd": "pointer", "action": "down", "at": [2, 1]})");
    const Json again = f.run(R"({"cmd": "pointer", "action": "down", "at": [2, 1]})");
    // The pointer is already down since start + 1, so this command takes two frames: release at
    // start + 2, press at start + 3.
    EXPECT_EQ(again["frame"], start + 3) << "a release frame, then the press";
    EXPECT_EQ(f.probe->seen, (std::vector<std::string>{at("down", start + 1), at("up", start + 2),
                                                       at("down", start + 3)}));
    f.run(R"({"cmd": "pointer", "action": "up"})");
    const Json idle = f.run(R"({"cmd": "pointer", "action": "up"})");
    // The first `up` runs start + 4 and the idle one start + 5, so a frame passes even when there
    // is nothing to release.
    EXPECT_EQ(idle["frame"], start + 5);
    EXPECT_EQ(f.probe->seen.size(), 4u) << "an up while free reaches nobody";
}

TEST(PointerCommands, TapReachesAnObjectByPathAndByPlace) {
    struct Place {
        const char* title;
        Json at;
    };
    const Place places[] = {
        {"object name", "#Target"},   {"object id", nullptr},  // filled in below: "@<id>"
        {"class", "AutomationProbe"}, {"world position", Json::array({2.5, 0.5})},
        {"screen position", nullptr},  // the object's own screen point
    };
    for (const Place& p : places) {
        // A fresh fixture for each place keeps the probe's log to the entries of one tap.
        Fixture f;
        Json target = p.at;
        if (std::string(p.title) == "object id")
            target = "@" + std::to_string(f.probe->object().id());
        // Wrapped in a `screen` key to mark the pair as pixels. A bare pair, as in the row before,
        // is a world position.
        if (std::string(p.title) == "screen position")
            target = {{"screen", f.run(R"({"cmd": "get", "path": "#Target.screen"})")["value"]}};
        const long long start = f.frame();
        const Json a = f.driver.handle({{"cmd", "tap"}, {"at", target}});
        ASSERT_EQ(a["ok"], true) << p.title << ": " << a.dump();
        // A tap is a press and a release in consecutive frames, with no held frame between them.
        EXPECT_EQ(f.probe->seen,
                  (std::vector<std::string>{at("down", start + 1), at("up", start + 2)}))
            << p.title;
    }
}

TEST(PointerCommands, TapOnAUiButtonPressesItOnce) {
    Fixture f;
    ASSERT_EQ(f.run(R"({"cmd": "tap", "at": "#Button"})")["ok"], true);
    EXPECT_EQ(f.buttonPresses, 1);
    // The touch went to the button alone; the scene's probe saw none of it.
    EXPECT_TRUE(f.probe->seen.empty());
    // Pressed on the button and released off it: no press, as for a player.
    f.run(R"({"cmd": "drag", "from": "#Button", "to": [-6, 4], "frames": 3})");
    EXPECT_EQ(f.buttonPresses, 1);
}

TEST(PointerCommands, ClickRoutesLikeATouchSoACoverCatchesIt) {
    Fixture f;
    ASSERT_EQ(f.run(R"({"cmd": "click", "path": "#Button"})")["ok"], true);
    EXPECT_EQ(f.buttonPresses, 1);
    // A UI image drawn over the button (later in scene order) catches the touch.
    engine::GameObject& cover = f.t->world().create("Cover");
    cover.localPosition = {300, -200, 0};
    cover.add<engine::RectTransform>().size = {400, 400};
    cover.add<engine::Image>();
    // The answer is still ok, because the touch was carried out. Only the counter shows that it
    // did not reach the button.
    ASSERT_EQ(f.run(R"({"cmd": "click", "path": "#Button"})")["ok"], true);
    EXPECT_EQ(f.buttonPresses, 1);
}
