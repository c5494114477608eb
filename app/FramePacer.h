// Keeps frames on a fixed schedule of 1/60 s: each frame waits for its own
// deadline (the last one plus a period), sleeping most of the way and
// finishing on the high-resolution clock, so whole-millisecond sleeps neither
// drift the rate nor make the game clock run fast. A late frame is followed
// at once; one late by more than a period starts a new schedule instead of a
// burst of frames to catch up.
#pragma once

#include <functional>

namespace app {

class FramePacer {
  public:
    using Clock = std::function<double()>;      ///< seconds, monotonic
    using Sleep = std::function<void(double)>;  ///< sleeps about this many seconds

    /// The real clock and sleep.
    explicit FramePacer(double periodSeconds = 1.0 / 60.0);
    FramePacer(double periodSeconds, Clock clock, Sleep sleep);

    /// Waits until the next frame is due.
    void waitForNext();
    /// Work time of the frame just ended: from the last wake-up to now.
    double lastWorkSeconds() const { return lastWork_; }

  private:
    double period_;
    Clock clock_;
    Sleep sleep_;
    double deadline_ = -1;  ///< when the next frame is due; negative: not started
    double wokeAt_ = 0;
    double lastWork_ = 0;
};

}  // namespace app
