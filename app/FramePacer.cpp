#include "app/FramePacer.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/prctl.h>
#endif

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

FramePacer::FramePacer(double periodSeconds) : FramePacer(periodSeconds, realSeconds, realSleep) {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    // Linux lets a sleep run up to 50 us past its end to batch wake-ups; a
    // frame's sleep wants its own time (this thread's setting only).
    prctl(PR_SET_TIMERSLACK, 1UL);
#endif
}

FramePacer::FramePacer(double periodSeconds, Clock clock, Sleep sleep)
    : period_(periodSeconds), clock_(std::move(clock)), sleep_(std::move(sleep)) {
    wokeAt_ = clock_();
}

void FramePacer::waitForNext() {
    double now = clock_();
    lastWork_ = now - wokeAt_;
#ifdef __EMSCRIPTEN__
    // A browser page draws and takes touches only between our turns: give it
    // one after every frame, even a slow one, and never spin. A test page may
    // ask for no pacing beyond that (the game's time is fixed-step either way).
    static const bool unpaced = EM_ASM_INT({ return Module.unpaced ? 1 : 0; }) != 0;
    const double left = period_ - lastWork_;
    emscripten_sleep(left > 0.001 && !unpaced ? static_cast<unsigned>(left * 1000) : 0);
    wokeAt_ = clock_();
    return;
#endif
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
