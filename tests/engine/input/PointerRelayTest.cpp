// The pointer relay as a browser page uses it: the driver's presses go out,
// the game holds its clock while one is out, and each comes back as a real
// finger event through SDL, landing in the same frames as a direct press.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/input/PointerRelay.h"
#include "tests/engine/automation/AutomationFixture.h"

using namespace automation_test;
using engine::Input;
using engine::PointerRelay;

namespace {

const char* name(Input::PointerAction a) {
    return a == Input::PointerAction::Down ? "down" : a == Input::PointerAction::Up ? "up" : "move";
}

/// A page of its own: it sees each pending action, lets the game wait a few
/// turns, then touches the screen there through SDL.
struct Page {
    // Hooks the driver to this very object: the lambda keeps `this`, so a Page must stay where it
    // was built. Declare it after its Fixture so that it is destroyed first.
    explicit Page(Fixture& f, int turnsBeforeTouch = 0)
        : f(f), relay(f.t->input()), turnsBeforeTouch(turnsBeforeTouch) {
        f.driver.relay = &relay;
        f.driver.awaitDevice = [this] { turn(); };
    }
    // The driver lives in the fixture and outlasts the page, so both hooks are cleared before the
    // relay they point to goes.
    ~Page() {
        f.driver.relay = nullptr;
        f.driver.awaitDevice = nullptr;
    }

    // One turn of waiting, called by the driver. The first turn for an action records it along
    // with the frame and time; later turns for the same id only check that neither has moved.
    void turn() {
        // The ASSERT leaves the function on failure, which keeps the next line from reading an
        // empty pending action.
        ASSERT_TRUE(relay.holding()) << "the driver waits only while an action is out";
        const PointerRelay::Action a = *relay.pending();
        // The id tells a new action from one still waiting, so a second "down" is recorded even
        // though it looks like the first.
        if (seen.empty() || seen.back() != a.id) {
            seen.push_back(a.id);
            actions.push_back(name(a.action));
            frameAtPublish = f.frame();
            timeAtPublish = f.t->time().time;
            waited = 0;
        }
        EXPECT_EQ(f.frame(), frameAtPublish) << "no frame runs while a touch is on its way";
        EXPECT_EQ(f.t->time().time, timeAtPublish);
        // With turnsBeforeTouch at 3, three turns return with waited at 0, 1 and 2, and the fourth
        // touches. With 0 the first turn touches at once.
        if (waited++ < turnsBeforeTouch)
            return;
        touch(a);
        // Pushing only queues the SDL event. It has to be pumped here, because no frame runs to
        // pick it up while the game is holding.
        f.t->pumpPlatformEvents();
    }

    void touch(const PointerRelay::Action& a) const {
        SDL_Event e{};
        e.type = a.action == Input::PointerAction::Down ? SDL_FINGERDOWN
                 : a.action == Input::PointerAction::Up ? SDL_FINGERUP
                                                        : SDL_FINGERMOTION;
        // The same finger for each event, so down, move and up belong to one touch.
        e.tfinger.fingerId = 7;
        // SDL gives finger positions as fractions of the window, from 0 to 1, so the pixel
        // position is divided by the screen size.
        e.tfinger.x = a.screen.x / static_cast<float>(f.t->camera().screenWidth());
        e.tfinger.y = a.screen.y / static_cast<float>(f.t->camera().screenHeight());
        e.tfinger.pressure = 1;
        SDL_PushEvent(&e);
    }

    Fixture& f;
    PointerRelay relay;
    int turnsBeforeTouch;
    std::vector<std::uint64_t> seen;
    std::vector<std::string> actions;
    long long frameAtPublish = 0;
    double timeAtPublish = 0;
    int waited = 0;
};

// Joins an event and its frame in the form the probe writes, such as "down@12".
std::string at(const char* event, long long frame) {
    return std::string(event) + "@" + std::to_string(frame);
}

}  // namespace

TEST(PointerRelay, ATapGoesOutHoldsTheClockAndLandsLikeADirectOne) {
    for (int turns : {0, 3}) {
        Fixture f;
        Page page(f, turns);
        // Read before the command runs, so the expected frames count from here whatever the
        // fixture stepped through earlier.
        const long long start = f.frame();
        const Json a = f.run(R"({"cmd": "tap", "at": "#Target"})");
        ASSERT_EQ(a["ok"], true) << a.dump();
        EXPECT_EQ(page.actions, (std::vector<std::string>{"down", "up"})) << turns << " turns";
        // Two ids for two actions, however many turns each one waited. A new relay counts from 1
        // again.
        EXPECT_EQ(page.seen, (std::vector<std::uint64_t>{1, 2}));
        EXPECT_EQ(f.probe->seen,
                  (std::vector<std::string>{at("down", start + 1), at("up", start + 2)}))
            << "the same frames as without the relay, after " << turns << " turns of waiting";
        EXPECT_FALSE(page.relay.holding()) << "released on arrival";
        // Each finger event answered an action that was out, so none counts as unasked.
        EXPECT_EQ(page.relay.unasked(), 0);
    }
}

TEST(PointerRelay, OnlyAFingerOnTheScreenThatMovesIsSentOut) {
    Fixture f;
    Page page(f);
    f.run(R"({"cmd": "pointer", "action": "move", "at": [5, 3]})");
    EXPECT_TRUE(page.actions.empty()) << "no finger down: a touch screen sends nothing";
    f.run(R"({"cmd": "pointer", "action": "down", "at": "#Target"})");
    f.run(R"({"cmd": "pointer", "action": "move", "at": [5, 3]})");
    // The finger is already at (5, 3), so this second move must not go out; only one "move" is
    // expected.
    f.run(R"({"cmd": "pointer", "action": "move", "at": [5, 3]})");
    EXPECT_EQ(page.actions, (std::vector<std::string>{"down", "move"})) << "a move to where it is";
    f.run(R"({"cmd": "pointer", "action": "up"})");
    EXPECT_EQ(page.actions, (std::vector<std::string>{"down", "move", "up"}));
    EXPECT_FALSE(f.t->input().pointerHeld());
}

TEST(PointerRelay, AFingerWhosePressTheGameSwallowedStillLifts) {
    Fixture f;
    Page page(f);
    // An overlay (an advertisement card) takes the first press: the game
    // reads the pointer as up, but the finger is on the glass all the same.
    bool swallow = true;
    // Swallows one press only. After that the filter does nothing and later presses reach the
    // probe.
    f.t->input().overlayFilter = [&](Input& in) {
        if (swallow && in.pointerPressed()) {
            in.swallowPointer();
            swallow = false;
        }
    };
    const long long start = f.frame();
    f.run(R"({"cmd": "pointer", "action": "down", "at": "#Target"})");
    f.run(R"({"cmd": "pointer", "action": "down", "at": "#Target"})");
    f.run(R"({"cmd": "pointer", "action": "up"})");
    f.run(R"({"cmd": "pointer", "action": "down", "at": "#Target"})");
    f.run(R"({"cmd": "pointer", "action": "up"})");
    // Five commands, six actions: the second "down" finds the finger still on the glass, so an
    // "up" goes out before it. That extra lift costs no frame, as the second press still lands at
    // start + 2.
    EXPECT_EQ(page.actions, (std::vector<std::string>{"down", "up", "down", "up", "down", "up"}))
        << "a finger is lifted before it presses again, and lifted at the end of a swallowed press";
    EXPECT_EQ(f.probe->seen, (std::vector<std::string>{at("down", start + 2), at("up", start + 3),
                                                       at("down", start + 4), at("up", start + 5)}))
        << "the same frames as a direct press after a swallowed one";
    EXPECT_EQ(page.relay.unasked(), 0);
}

TEST(PointerRelay, ADeviceEventOfAnotherKindDoesNotReleaseTheHold) {
    Fixture f;
    PointerRelay relay(f.t->input());
    std::vector<bool> changes;
    relay.onChange = [&](const auto& a) { changes.push_back(a.has_value()); };
    relay.publish(Input::PointerAction::Down, {10, 20});
    // An "up" does not answer the "down" that is out: it is counted as unasked, the hold stays,
    // and onChange is not called.
    f.t->input().devicePointer(Input::PointerAction::Up, {10, 20});
    EXPECT_TRUE(relay.holding());
    EXPECT_EQ(relay.unasked(), 1);
    // The matching kind ends the hold, and onChange hears an empty action.
    f.t->input().devicePointer(Input::PointerAction::Down, {10, 20});
    EXPECT_FALSE(relay.holding());
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST(PointerRelay, GoneItNoLongerListens) {
    Fixture f;
    { PointerRelay relay(f.t->input()); }
    // The relay's scope has ended, so a watcher still set here would outlive the relay it reports
    // to.
    EXPECT_FALSE(f.t->input().deviceWatcher);
}
