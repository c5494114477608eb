// How tweens and groups advance through a frame, and the manager that ticks
// them. Time a step does not use passes to the next step in the same frame,
// so a long frame plays a chain through in order instead of stalling it.
#include <algorithm>

#include "engine/tween/Tween.h"

namespace engine {
namespace tween_detail {
namespace {

Slice scaled(Slice s, float fraction) {
    return {s.game * fraction, s.real * fraction};
}

/// Counts down a delay on the tween's own clock; false while it lasts.
/// Leaves in `slice` what is left of it once the delay is over.
bool waitOutDelay(TweenState& s, Slice& slice) {
    if (s.delay <= 0)
        return true;
    const float dt = s.realTime ? slice.real : slice.game;
    if (dt < s.delay) {
        s.delay -= dt;
        return false;
    }
    slice = scaled(slice, dt > 0 ? (dt - s.delay) / dt : 1.0f);
    s.delay = 0;
    return true;
}

void runCompletions(TweenState& s) {
    if (s.completions.empty())
        return;
    // A copy: a completion may add to the list, and a looping group runs them again.
    const auto fns = s.completions;
    for (const auto& fn : fns)
        if (fn)
            fn();
}

Advanced advanceLeaf(TweenState& s, Slice slice) {
    GameObject* obj = s.target.get();
    if (!obj && s.target.id() != 0)
        return {Progress::Dropped, {}};
    if (!waitOutDelay(s, slice))
        return {};
    const float dt = s.realTime ? slice.real : slice.game;
    if (!s.started) {
        s.started = true;
        if (s.begin && obj)
            s.begin(*obj);
    }
    s.elapsed += dt;
    // Whole plays inside this frame are skipped over; the phase is kept.
    while (s.loops != 0 && s.duration > 0 && s.elapsed >= s.duration) {
        s.elapsed -= s.duration;
        if (s.loops > 0)
            --s.loops;
        if (s.yoyo)
            s.reversed = !s.reversed;
    }
    const bool done = s.elapsed >= s.duration;
    const float t = s.duration <= 0 ? 1.0f : std::min(1.0f, s.elapsed / s.duration);
    const float eased = applyEase(s.easing, t);
    if (s.apply && obj)
        s.apply(*obj, s.reversed ? 1 - eased : eased);
    if (!done)
        return {};
    if (s.loops != 0) {  // a zero-length tween that loops plays once a frame
        if (s.loops > 0)
            --s.loops;
        s.elapsed = 0;
        if (s.yoyo)
            s.reversed = !s.reversed;
        return {};
    }
    // A long frame that skips past the end still lands on the end value
    // (applied above) and still runs the completions.
    runCompletions(s);
    const float unused = s.elapsed - s.duration;
    return {Progress::Finished, scaled(slice, dt > 0 ? std::clamp(unused / dt, 0.0f, 1.0f) : 1.0f)};
}

/// One play of a sequence's steps, from the running one on.
Advanced playSequence(TweenState& group, Slice slice) {
    while (group.current < group.steps.size()) {
        TweenState& step = *group.steps[group.current];
        const Advanced a = step.killed ? Advanced{Progress::Dropped, {}} : advance(step, slice);
        if (group.killed || a.progress == Progress::Dropped)
            return {Progress::Dropped, {}};
        if (a.progress == Progress::Running)
            return {};
        step.killed = true;
        slice = a.left;
        ++group.current;
    }
    return {Progress::Finished, slice};
}

/// One play of a parallel group: it ends with the step that ends last.
Advanced playParallel(TweenState& group, Slice slice) {
    bool running = false;
    Slice left = slice;
    for (std::size_t i = 0; i < group.steps.size(); ++i) {
        TweenState& step = *group.steps[i];
        if (step.finished)
            continue;
        const Advanced a = step.killed ? Advanced{Progress::Dropped, {}} : advance(step, slice);
        if (group.killed || a.progress == Progress::Dropped)
            return {Progress::Dropped, {}};
        if (a.progress == Progress::Running) {
            running = true;
            continue;
        }
        step.finished = true;
        left = {std::min(left.game, a.left.game), std::min(left.real, a.left.real)};
    }
    if (running)
        return {};
    return {Progress::Finished, left};
}

Advanced advanceGroup(TweenState& s, Slice slice) {
    if (!waitOutDelay(s, slice))
        return {};
    for (;;) {
        const Slice given = slice;
        const Advanced a =
            s.kind == TweenState::Kind::Sequence ? playSequence(s, slice) : playParallel(s, slice);
        if (a.progress != Progress::Finished)
            return a;
        if (s.loops == 0) {
            runCompletions(s);
            return a;
        }
        if (s.loops > 0)
            --s.loops;
        rewind(s);
        // A play that took no time waits for the next frame, so a group of
        // calls that loops for ever cannot hold the frame.
        if (a.left.game >= given.game && a.left.real >= given.real)
            return {};
        slice = a.left;
    }
}

}  // namespace

Advanced advance(TweenState& s, Slice slice) {
    return s.kind == TweenState::Kind::Leaf ? advanceLeaf(s, slice) : advanceGroup(s, slice);
}

void rewind(TweenState& s) {
    s.current = 0;
    for (auto& step : s.steps) {
        TweenState& t = *step;
        t.elapsed = 0;
        t.started = false;
        t.killed = false;
        t.finished = false;
        t.reversed = false;
        t.delay = t.delaySet;
        t.loops = t.loopsSet;
        rewind(t);
    }
}

bool touches(const TweenState& s, ObjectId id) {
    if (s.target.id() == id)
        return true;
    for (const auto& step : s.steps)
        if (touches(*step, id))
            return true;
    return false;
}

bool hasTarget(const TweenState& s) {
    if (s.target.id() != 0)
        return true;
    for (const auto& step : s.steps)
        if (hasTarget(*step))
            return true;
    return false;
}

}  // namespace tween_detail

TweenHandle TweenManager::add(std::shared_ptr<TweenState> s) {
    tweens_.push_back(s);
    return TweenHandle(std::move(s));
}

void TweenManager::tick(float gameDt, float realDt) {
    // Visit only the tweens that existed when the pass began.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        std::shared_ptr<TweenState> s = tweens_[i];
        if (s->killed || s->adopted)
            continue;
        if (tween_detail::advance(*s, {gameDt, realDt}).progress != tween_detail::Progress::Running)
            s->killed = true;
    }
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(),
                                 [](auto& s) { return s->killed || s->adopted; }),
                  tweens_.end());
}

void TweenManager::killAll(const GameObject& target) {
    for (auto& s : tweens_)
        if (tween_detail::touches(*s, target.id()))
            s->killed = true;
}

void TweenManager::killUnowned() {
    for (auto& s : tweens_)
        if (!tween_detail::hasTarget(*s))
            s->killed = true;
}

}  // namespace engine
