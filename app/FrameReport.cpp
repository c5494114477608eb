/*
 * Sorts per-frame measurements into one record per scene name and prints them as a table with
 * totals. `frame` must come first for a scene: it creates the record and makes it current, and
 * `soundsHeld` only adds to a record that exists. Memory figures come from Linux's /proc files.
 * The kernel keeps a single high-water mark for the whole process, so `frame` reads it and starts
 * it over whenever the scene changes.
 */
#include "app/FrameReport.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>

namespace app {
namespace {

// A frame interval past 16.7 ms is a frame shown late; a paced 60 Hz frame
// takes 16.67 ms, give or take the pacer's jitter, and is not.
constexpr double kLongIntervalMs = 16.7;
constexpr double kHeavyWorkMs = 1000.0 / 30.0;

}  // namespace

long residentKiB() {
    // The first two fields of statm are total and resident size in pages, not bytes: with
    // 4096-byte pages, 500 resident pages give 500 * 4 = 2000 KiB.
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    if (!(statm >> size >> resident))
        return 0;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

long peakResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string key;
    long kib = 0;
    while (status >> key) {
        if (key == "VmHWM:" && status >> kib)
            return kib;
        // Drops the rest of a line that did not match, so the next read starts at a key and not at
        // a value.
        status.ignore(1 << 20, '\n');
    }
    return 0;
}

bool resetPeakResident() {
    // Linux starts the high-water mark over at what is resident now.
    std::ofstream clear("/proc/self/clear_refs");
    // The flush pushes the write to the kernel before the stream is tested; without it a refusal
    // would show only at destruction, after true was returned.
    return static_cast<bool>(clear << "5" << std::flush);
}

void FrameReport::frame(const std::string& scene, double workSeconds, double intervalSeconds) {
    ++frames_;
    auto it = std::find_if(scenes_.begin(), scenes_.end(),
                           [&](const Scene& s) { return s.name == scene; });
    if (it == scenes_.end()) {
        scenes_.push_back({scene});
        // `push_back` may move the vector's storage and invalidate `it`, so the iterator is taken
        // again.
        it = scenes_.end() - 1;
    }
    Scene& s = *it;
    ++s.frames;
    const double ms = workSeconds * 1000;
    s.longIntervals += intervalSeconds * 1000 > kLongIntervalMs;
    s.overworked += ms > kHeavyWorkMs;
    // Strictly greater, so the earliest of equally slow frames is kept. `s.frames` is already
    // raised, which makes the frame number count from 1.
    if (ms > s.worstMs) {
        s.worstMs = ms;
        s.worstFrame = s.frames;
    }
    const auto index = static_cast<std::size_t>(it - scenes_.begin());
    // `current_` starts at the largest `size_t`, so the very first frame also counts as a scene
    // change.
    if (index != current_) {
        // The mark so far is the scene left behind's (the frame that built
        // this one included); this scene's starts from what it inherits.
        // The first scene's reaches back to start-up.
        if (current_ >= scenes_.size() || peakIsSceneOwn_) {
            Scene& before = current_ < scenes_.size() ? scenes_[current_] : s;
            before.peakKiB = std::max(before.peakKiB, peakResidentKiB());
        }
        current_ = index;
        peakIsSceneOwn_ = resetPeakResident();
    }
    Scene& now = scenes_[index];
    // The maximum also carries over when a scene is visited again, since its record is reused.
    now.peakKiB = std::max(now.peakKiB, peakIsSceneOwn_ ? peakResidentKiB() : residentKiB());
}

void FrameReport::soundsHeld(const std::string& scene, int sounds, long long bytes) {
    auto it = std::find_if(scenes_.begin(), scenes_.end(),
                           [&](const Scene& s) { return s.name == scene; });
    // On equal bytes the later sound count replaces the earlier one.
    if (it == scenes_.end() || bytes < it->soundBytes)
        return;
    it->soundsHeld = sounds;
    it->soundBytes = bytes;
}

void FrameReport::print(std::FILE* out) const {
    std::fprintf(out, "timing: %-28s %7s %9s %9s %9s %8s %9s\n", "scene", "frames", ">16.7ms",
                 "work>33ms", "worst ms", "at frame", "peak MiB");
    long longIntervals = 0, overworked = 0;
    const Scene* worst = nullptr;
    for (const Scene& s : scenes_) {
        std::fprintf(out, "timing: %-28s %7ld %9ld %9ld %9.1f %8ld %9.1f\n", s.name.c_str(),
                     s.frames, s.longIntervals, s.overworked, s.worstMs, s.worstFrame,
                     s.peakKiB / 1024.0);
        longIntervals += s.longIntervals;
        overworked += s.overworked;
        // A tie stays with the scene visited first.
        if (!worst || s.worstMs > worst->worstMs)
            worst = &s;
    }
    std::fprintf(out,
                 "timing: %ld frames, %ld (%.2f %%) intervals over 16.7 ms, %ld frames over 33 ms "
                 "of work\n",
                 frames_, longIntervals,
                 frames_ ? 100.0 * static_cast<double>(longIntervals) / frames_ : 0.0, overworked);
    if (worst)
        std::fprintf(out, "timing: worst frame %.1f ms in %s (its frame %ld)\n", worst->worstMs,
                     worst->name.c_str(), worst->worstFrame);
    const bool anySounds = std::any_of(scenes_.begin(), scenes_.end(),
                                       [](const Scene& s) { return s.soundBytes > 0; });
    if (anySounds)
        for (const Scene& s : scenes_)
            std::fprintf(out, "timing: decoded sounds %-28s %3d held, at most %7.1f KiB\n",
                         s.name.c_str(), s.soundsHeld, static_cast<double>(s.soundBytes) / 1024.0);
}

}  // namespace app
