#include "app/FrameReport.h"

#include <gtest/gtest.h>
#include <sys/mman.h>

#include <cstdio>
#include <cstring>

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

// Memory a frame takes and gives back before it ends still counts for its
// scene, and only for it: a scene's peak starts from what it inherits.
TEST(FrameReport, APeakWithinAFrameCountsForItsSceneAlone) {
    if (!app::resetPeakResident() || app::peakResidentKiB() <= 0)
        GTEST_SKIP() << "this system cannot start the high-water mark over";
    constexpr std::size_t kBig = 64u << 20;
    app::FrameReport report;
    report.frame("Quiet", 0.001, 0.0167);
    report.frame("Busy", 0.001, 0.0167);
    {
        // Straight from the system and straight back: an allocator may keep
        // freed blocks resident (the address sanitizer holds them in
        // quarantine), and the report, not the allocator, is on test here.
        void* buffer =
            mmap(nullptr, kBig, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        ASSERT_NE(buffer, MAP_FAILED);
        std::memset(buffer, 1, kBig);  // resident, then given back
        munmap(buffer, kBig);
    }
    report.frame("Busy", 0.02, 0.0167);
    report.frame("After", 0.001, 0.0167);
    report.frame("After", 0.001, 0.0167);

    const auto& scenes = report.scenes();
    ASSERT_EQ(scenes.size(), 3u);
    const long quiet = scenes[0].peakKiB, busy = scenes[1].peakKiB, after = scenes[2].peakKiB;
    EXPECT_GE(busy - quiet, static_cast<long>(kBig / 1024) * 9 / 10)
        << "the 64 MiB held within the frame";
    EXPECT_LT(after, busy - static_cast<long>(kBig / 1024) / 2) << "the next scene starts afresh";
}

std::string printed(const app::FrameReport& report) {
    std::FILE* f = std::tmpfile();
    report.print(f);
    std::rewind(f);
    std::string text;
    char buf[512];
    while (std::fgets(buf, sizeof buf, f))
        text += buf;
    std::fclose(f);
    return text;
}

// Each scene reports the most decoded sound it held; silent runs say nothing of sounds.
TEST(FrameReport, EachSceneReportsTheMostDecodedSoundItHeld) {
    app::FrameReport silent;
    silent.frame("Menu", 0.001, 0.0167);
    silent.soundsHeld("Menu", 0, 0);
    EXPECT_EQ(printed(silent).find("decoded sounds"), std::string::npos);

    app::FrameReport report;
    report.frame("Menu", 0.001, 0.0167);
    report.soundsHeld("Menu", 2, 2048);
    report.frame("Menu", 0.001, 0.0167);
    report.soundsHeld("Menu", 3, 4096);
    report.frame("Loading", 0.001, 0.0167);
    report.soundsHeld("Loading", 1, 1024);
    report.frame("Menu", 0.001, 0.0167);
    report.soundsHeld("Menu", 1, 1024);
    ASSERT_EQ(report.scenes().size(), 2u);
    EXPECT_EQ(report.scenes()[0].soundBytes, 4096);
    EXPECT_EQ(report.scenes()[0].soundsHeld, 3);
    EXPECT_EQ(report.scenes()[1].soundBytes, 1024);
    const std::string text = printed(report);
    EXPECT_NE(text.find("3 held, at most     4.0 KiB"), std::string::npos) << text;
}

}  // namespace
