// The frame pacer on a clock of its own: frames land on a fixed 1/60 s
// schedule whatever the work took and however coarse the sleep, and a stall
// starts a new schedule rather than a burst of frames.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/FramePacer.h"

namespace {

constexpr double kPeriod = 1.0 / 60.0;

/// A clock that advances only when slept on (a little longer than asked, as
/// a system sleep does) or when work is done.
struct FakeTime {
    double now = 10.0;
    void work(double seconds) { now += seconds; }
    app::FramePacer pacer() {
        return app::FramePacer(
            kPeriod, [this] { return now += 1e-5; },   // each reading takes a little time
            [this](double s) { now += s + 0.0003; });  // a sleep overshoots a little
    }
};

TEST(FramePacer, FramesLandOnTheScheduleWhateverTheWorkTook) {
    FakeTime t;
    app::FramePacer pacer = t.pacer();
    std::vector<double> wakes;
    for (int i = 0; i < 600; ++i) {
        t.work(i % 3 == 0 ? 0.012 : 0.002);
        pacer.waitForNext();
        wakes.push_back(t.now);
    }
    for (std::size_t i = 1; i < wakes.size(); ++i)
        ASSERT_NEAR(wakes[i] - wakes[i - 1], kPeriod, 1e-4) << "frame " << i;
    // Ten seconds of frames take ten seconds: the game clock does not run fast.
    EXPECT_NEAR(wakes.back() - wakes.front(), 599 * kPeriod, 1e-3);
    EXPECT_NEAR(pacer.lastWorkSeconds(), 0.002, 1e-4);
}

TEST(FramePacer, AStallStartsANewScheduleInsteadOfABurst) {
    FakeTime t;
    app::FramePacer pacer = t.pacer();
    pacer.waitForNext();
    t.work(0.5);  // a long frame: a scene change on a slow phone
    pacer.waitForNext();
    const double afterStall = t.now;
    pacer.waitForNext();
    EXPECT_NEAR(t.now - afterStall, kPeriod, 1e-4) << "the frame after a stall waits a full period";
}

}  // namespace
