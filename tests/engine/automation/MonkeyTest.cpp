// The monkey plays a scene through the driver without a failure, touches what
// the scene offers, and replays exactly with the same seed.
#include <gtest/gtest.h>

#include "engine/automation/Monkey.h"
#include "tests/engine/automation/AutomationFixture.h"

using namespace automation_test;
using engine::automation::Monkey;
using engine::automation::MonkeyOptions;

// Lets the monkey play the fixture's scene and judges it twice: by the report it returns and by
// what the scene itself recorded, the probe's log and the button's counter. A monkey that ran its
// frames without touching anything would fail the second part.
TEST(Monkey, PlaysTwoThousandFramesWithoutAFailure) {
    Fixture f;
    const auto report = Monkey(f.t.engine(), f.driver, MonkeyOptions{1, 2000, true}).run();
    EXPECT_TRUE(report.ok()) << report.summary() << "\n"
                             << (report.ok() ? "" : report.failures.front());
    EXPECT_GE(report.frames, 2000);
    EXPECT_GT(report.presses + report.drags + report.taps, 0);
    EXPECT_FALSE(f.probe->seen.empty()) << "it touched the scene's object";
    EXPECT_GT(f.buttonPresses, 0) << "it pressed the scene's button";
    EXPECT_FALSE(f.t->input().pointerHeld()) << "it lets go at the end";
}

TEST(Monkey, SameSeedSameGame) {
    // Every game gets its own fixture, so nothing left by one game can change the next.
    auto play = [](std::uint32_t seed) {
        Fixture f;
        const auto report = Monkey(f.t.engine(), f.driver, MonkeyOptions{seed, 300, true}).run();
        return report.summary() + " | " + std::to_string(f.buttonPresses) + " | " +
               Json(f.probe->seen).dump();
    };
    EXPECT_EQ(play(5), play(5));
    // Without this check, a monkey that ignored its seed would still pass the comparison above.
    EXPECT_NE(play(5), play(6));
}
