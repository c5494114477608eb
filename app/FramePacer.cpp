#include "app/FramePacer.h"

#include <SDL.h>

#include <chrono>
#include <thread>

namespace app {
namespace {

/// The last stretch before a deadline is spun out on the clock: a system
/// sleep may overshoot by a fraction of a millisecond.
constexpr double kSpinSeconds = 0.0005;

double realSeconds() {
    static const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    return static_cast<double>(SDL_GetPerformanceCounter()) / frequency;
}

void realSleep(double seconds) {
    if (seconds > 0)
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

}  // namespace

FramePacer::FramePacer(double periodSeconds) : FramePacer(periodSeconds, realSeconds, realSleep) {}

FramePacer::FramePacer(double periodSeconds, Clock clock, Sleep sleep)
    : period_(periodSeconds), clock_(std::move(clock)), sleep_(std::move(sleep)) {
    wokeAt_ = clock_();
}

void FramePacer::waitForNext() {
    double now = clock_();
    lastWork_ = now - wokeAt_;
    deadline_ = deadline_ < 0 ? now + period_ : deadline_ + period_;
    if (now >= deadline_) {
        // Late: the next frame starts at once; after a stall longer than a
        // period, on a new schedule rather than a burst to catch up.
        if (now - deadline_ > period_)
            deadline_ = now;
        wokeAt_ = now;
        return;
    }
    if (deadline_ - now > kSpinSeconds)
        sleep_(deadline_ - now - kSpinSeconds);
    while ((now = clock_()) < deadline_) {
    }
    wokeAt_ = now;
}

}  // namespace app
