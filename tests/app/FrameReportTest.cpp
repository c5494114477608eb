#include "app/FrameReport.h"

#include <gtest/gtest.h>

namespace {

// A long interval (a frame shown late) and heavy work are counted apart; a
// paced frame's 16.68 ms is not late.
TEST(FrameReport, LongIntervalsAndHeavyWorkAreCountedPerSceneApart) {
    struct Frame {
        const char* scene;
        double workMs, intervalMs;
    };
    const Frame frames[] = {
        {"Menu", 4, 16.6},    {"Menu", 12, 17.5}, {"Loading", 40, 41},
        {"Loading", 2, 16.6}, {"Menu", 35, 35.2}, {"Loading", 1, 16.68},
    };
    app::FrameReport report;
    for (const Frame& f : frames)
        report.frame(f.scene, f.workMs / 1000, f.intervalMs / 1000);

    const auto& scenes = report.scenes();
    ASSERT_EQ(scenes.size(), 2u);
    struct Expected {
        const char* name;
        long frames, longIntervals, overworked;
        double worstMs;
        long worstFrame;
    };
    const Expected expected[] = {{"Menu", 3, 2, 1, 35, 3}, {"Loading", 3, 1, 1, 40, 1}};
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        const Expected& e = expected[i];
        EXPECT_EQ(scenes[i].name, e.name) << "in the order first visited";
        EXPECT_EQ(scenes[i].frames, e.frames) << e.name;
        EXPECT_EQ(scenes[i].longIntervals, e.longIntervals) << e.name;
        EXPECT_EQ(scenes[i].overworked, e.overworked) << e.name;
        EXPECT_DOUBLE_EQ(scenes[i].worstMs, e.worstMs) << e.name;
        EXPECT_EQ(scenes[i].worstFrame, e.worstFrame) << e.name;
        EXPECT_GT(scenes[i].peakKiB, 0) << e.name;
    }
}

}  // namespace
