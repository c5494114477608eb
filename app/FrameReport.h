// Frame times per scene for `--autoplay --timing`: how many frames each scene
// ran, how many took over 16.7 ms and over 33 ms of work, the worst one and
// when it fell, and the largest resident memory seen while it ran.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace app {

class FrameReport {
  public:
    /// One frame of `scene` that took `workSeconds` (pacing not counted).
    void frame(const std::string& scene, double workSeconds);
    void print(std::FILE* out) const;

  private:
    struct Scene {
        std::string name;
        long frames = 0, over16 = 0, over33 = 0;
        double worstMs = 0;
        long worstFrame = 0;  ///< counted within the scene's own frames
        long peakKiB = 0;
    };
    std::vector<Scene> scenes_;  ///< in the order first visited
    long frames_ = 0;
};

/// The process's resident memory now, in KiB (0 where it cannot be read).
long residentKiB();

}  // namespace app
