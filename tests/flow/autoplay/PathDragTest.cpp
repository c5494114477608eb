/*
 * Checks the pointer paths that autoplay drags along, first as plain lists of points and then as
 * real drags. The shape tests compare the points of arcs and strokes with hand-worked positions.
 * The drag tests run a path through a driver on a test engine and read the pointer back in world
 * units, so they also cover the way from world to screen and back.
 */
#include "flow/autoplay/PathDrag.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/automation/Driver.h"
#include "tests/support/TestEngine.h"

namespace {

using flow::autoplay::arc;
using flow::autoplay::dragAlong;

engine::Vec2 pointerWorld(testing_support::TestEngine& t) {
    return t->camera().screenToWorld(t->input().pointerScreen()).xy();
}

TEST(PathDrag, ArcRunsRoundTheCentreFromOneAngleToTheOther) {
    // Five points over 180 degrees lie 45 apart, so index 2 is at 90 degrees: (1, -1 + 2) = (1,
    // 1).
    const auto path = arc({1, -1}, 2, 0, 180, 5);
    ASSERT_EQ(path.size(), 5u);
    EXPECT_NEAR(path.front().x, 3, 1e-5f);
    EXPECT_NEAR(path.front().y, -1, 1e-5f);
    EXPECT_NEAR(path[2].x, 1, 1e-5f);  // a quarter turn: straight above
    EXPECT_NEAR(path[2].y, 1, 1e-5f);
    EXPECT_NEAR(path.back().x, -1, 1e-5f);
    for (const engine::Vec2 p : path)
        EXPECT_NEAR(std::hypot(p.x - 1, p.y + 1), 2, 1e-5f);
}

TEST(PathDrag, StrokesGoBackAndForth) {
    // Three strokes need four points, the start and one end for each.
    const auto path = flow::autoplay::strokes({0, 0}, {2, 0}, 3);
    ASSERT_EQ(path.size(), 4u);
    EXPECT_EQ(path[1].x, 2);
    EXPECT_EQ(path[2].x, 0);
    EXPECT_EQ(path[3].x, 2);
}

TEST(PathDrag, HoldsOnTheLastPointOrLetsGoThere) {
    for (bool release : {false, true}) {
        SCOPED_TRACE(release);
        testing_support::TestEngine t;
        t.loadScene({{"name", "Path"}, {"objects", nlohmann::json::array()}});
        engine::automation::Driver driver(t.engine());
        const auto path = arc({0, 0}, 1.5f, 90, 450, 9);  // one whole turn
        const auto answer = dragAlong(driver, path, 3, release);
        ASSERT_TRUE(answer.value("ok", false)) << answer.dump();
        EXPECT_EQ(t->input().pointerHeld(), !release);
        EXPECT_NEAR(pointerWorld(t).x, path.back().x, 0.05f);
        EXPECT_NEAR(pointerWorld(t).y, path.back().y, 0.05f);
    }
}

TEST(PathDrag, NoPointsIsRefused) {
    testing_support::TestEngine t;
    engine::automation::Driver driver(t.engine());
    // The default is true, so an answer without an "ok" field fails the test too.
    EXPECT_FALSE(dragAlong(driver, {}).value("ok", true));
}

}  // namespace
