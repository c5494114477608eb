#include "app/FrameReport.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>

namespace app {

long residentKiB() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    if (!(statm >> size >> resident))
        return 0;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

void FrameReport::frame(const std::string& scene, double workSeconds) {
    ++frames_;
    auto it = std::find_if(scenes_.begin(), scenes_.end(),
                           [&](const Scene& s) { return s.name == scene; });
    if (it == scenes_.end()) {
        scenes_.push_back({scene});
        it = scenes_.end() - 1;
    }
    Scene& s = *it;
    ++s.frames;
    const double ms = workSeconds * 1000;
    s.over16 += ms > 1000.0 / 60.0;
    s.over33 += ms > 1000.0 / 30.0;
    if (ms > s.worstMs) {
        s.worstMs = ms;
        s.worstFrame = s.frames;
    }
    s.peakKiB = std::max(s.peakKiB, residentKiB());
}

void FrameReport::print(std::FILE* out) const {
    std::fprintf(out, "timing: %-28s %7s %7s %7s %9s %8s %9s\n", "scene", "frames", ">16.7ms",
                 ">33ms", "worst ms", "at frame", "peak MiB");
    long over16 = 0, over33 = 0;
    for (const Scene& s : scenes_) {
        std::fprintf(out, "timing: %-28s %7ld %7ld %7ld %9.1f %8ld %9.1f\n", s.name.c_str(),
                     s.frames, s.over16, s.over33, s.worstMs, s.worstFrame, s.peakKiB / 1024.0);
        over16 += s.over16;
        over33 += s.over33;
    }
    std::fprintf(out, "timing: %ld frames, %ld (%.2f %%) over 16.7 ms, %ld over 33 ms\n", frames_,
                 over16, frames_ ? 100.0 * static_cast<double>(over16) / frames_ : 0.0, over33);
}

}  // namespace app
