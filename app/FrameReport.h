// Frame times per scene for `--autoplay --timing`: how many frames each scene
// ran, how many frame intervals (work and pacing, start to start) took over
// 16.7 ms, how many frames took over 33 ms of work, the worst one and when it
// fell, and the most memory resident while it ran (the high-water mark, so
// what a frame allocates and frees again counts).
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace app {

class FrameReport {
  public:
    /// One frame of `scene`: `workSeconds` of work, `intervalSeconds` from
    /// its start to the next frame's (pacing included).
    void frame(const std::string& scene, double workSeconds, double intervalSeconds);
    /// The decoded sounds the asset cache holds at a frame of `scene` (after
    /// its `frame`); the report keeps the most. Printed only when audio held any.
    void soundsHeld(const std::string& scene, int sounds, long long bytes);
    void print(std::FILE* out) const;

    struct Scene {
        std::string name;
        long frames = 0;
        long longIntervals = 0;  ///< intervals over 16.7 ms
        long overworked = 0;     ///< frames with over 33 ms of work
        double worstMs = 0;      ///< the most work in one frame
        long worstFrame = 0;     ///< counted within the scene's own frames
        long peakKiB = 0;
        int soundsHeld = 0;        ///< at the frame that held the most bytes
        long long soundBytes = 0;  ///< the most decoded sound bytes held
    };
    /// In the order first visited.
    const std::vector<Scene>& scenes() const { return scenes_; }

  private:
    std::vector<Scene> scenes_;
    long frames_ = 0;
    std::size_t current_ = static_cast<std::size_t>(-1);  ///< the scene of the last frame
    /// The high-water mark was started over when the scene began (where the
    /// system cannot, the memory resident at each frame's end stands for it).
    bool peakIsSceneOwn_ = false;
};

/// The process's resident memory now, in KiB (0 where it cannot be read).
long residentKiB();
/// The most resident memory since start or the last reset (0 where it
/// cannot be read): it catches what a frame allocates and frees again.
long peakResidentKiB();
/// Starts the high-water mark over; false where the system does not allow it.
bool resetPeakResident();

}  // namespace app
