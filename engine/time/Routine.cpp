#include "engine/time/Routine.h"

#include <algorithm>

namespace engine {

bool RoutineScheduler::resumeKeeping(Routine::Handle h, const void* starter) {
    resuming_.push_back({h, starter, false});
    h.resume();
    const bool stopped = resuming_.back().stopped;
    resuming_.pop_back();
    if (stopped)
        h.destroy();
    return !stopped;
}

int RoutineScheduler::start(ObjRef owner, Routine routine, const void* starter) {
    Routine::Handle h = routine.release();
    if (!h)
        return 0;
    // Run synchronously up to the first wait, as a call would.
    if (!resumeKeeping(h, starter))
        return 0;
    if (h.done()) {
        h.destroy();
        return 0;
    }
    const int id = nextId_++;
    entries_.push_back({id, owner, starter, h, !passedThisFrame_});
    return id;
}

void RoutineScheduler::end(Entry& e) {
    if (!e.handle)
        return;
    // One running now ends when it next waits: freeing it here would pull its
    // frame from under it.
    for (auto& r : resuming_)
        if (r.handle == e.handle) {
            r.stopped = true;
            e.handle = {};
            return;
        }
    e.handle.destroy();
    e.handle = {};
}

void RoutineScheduler::stopStartedBy(const void* starter) {
    if (!starter)
        return;
    // Also the one being started now, which has no entry yet.
    for (auto& r : resuming_)
        if (r.starter == starter)
            r.stopped = true;
    for (auto& e : entries_)
        if (e.starter == starter)
            end(e);
}

void RoutineScheduler::stop(int id) {
    for (auto& e : entries_)
        if (e.id == id)
            end(e);
}

void RoutineScheduler::stopAll(ObjRef owner) {
    for (auto& e : entries_)
        if (e.owner == owner)
            end(e);
}

void RoutineScheduler::tick(float gameDt, float realDt) {
    // Visit only the routines that existed when the pass began; a routine
    // started by a resumed one waits for the next frame.
    passedThisFrame_ = true;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Routine::Handle h = entries_[i].handle;
        if (!h)
            continue;
        if (!entries_[i].owner) {
            h.destroy();
            entries_[i].handle = {};
            continue;
        }
        if (entries_[i].fresh) {
            entries_[i].fresh = false;
            continue;
        }
        auto& p = h.promise();
        if (p.framesLeft > 0) {
            if (--p.framesLeft > 0)
                continue;
        } else {
            p.waitLeft -= p.realTime ? realDt : gameDt;
            if (p.waitLeft > 1e-5f)
                continue;
        }
        if (!resumeKeeping(h, entries_[i].starter)) {
            entries_[i].handle = {};
            continue;
        }
        // entries_ may have grown: re-read through the index.
        if (h.done()) {
            h.destroy();
            entries_[i].handle = {};
        }
    }
    entries_.erase(
        std::remove_if(entries_.begin(), entries_.end(), [](auto& e) { return !e.handle; }),
        entries_.end());
}

void RoutineScheduler::dropOrphans() {
    for (auto& e : entries_)
        if (e.handle && !e.owner) {
            e.handle.destroy();
            e.handle = {};
        }
    entries_.erase(
        std::remove_if(entries_.begin(), entries_.end(), [](auto& e) { return !e.handle; }),
        entries_.end());
}

void RoutineScheduler::clear() {
    for (auto& e : entries_)
        if (e.handle)
            e.handle.destroy();
    entries_.clear();
}

}  // namespace engine
