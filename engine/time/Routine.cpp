#include "engine/time/Routine.h"

#include <algorithm>

namespace engine {

int RoutineScheduler::start(ObjRef owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h)
        return 0;
    h.resume();  // run synchronously up to the first wait, as a call would
    if (h.done()) {
        h.destroy();
        return 0;
    }
    const int id = nextId_++;
    entries_.push_back({id, owner, h, !passedThisFrame_});
    return id;
}

void RoutineScheduler::stop(int id) {
    for (auto& e : entries_)
        if (e.id == id && e.handle) {
            e.handle.destroy();
            e.handle = {};
        }
}

void RoutineScheduler::stopAll(ObjRef owner) {
    for (auto& e : entries_)
        if (e.owner == owner && e.handle) {
            e.handle.destroy();
            e.handle = {};
        }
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
        h.resume();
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
