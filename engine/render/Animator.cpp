/*
 * Turns a named state into a drawing change: the state picks a clip, advance moves the clock
 * through it, and evaluating the clip at that clock gives the change. The functions further down
 * decide which animators' changes reach a given object, its own or those of ancestors that drive
 * it by path. Nothing here writes to a transform.
 */
#include "engine/render/Animator.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/AnimationClip.h"
#include "engine/scene/GameObject.h"

namespace engine {

void Animator::play(const std::string& state) {
    if (!states.count(state)) {
        log::error("animator on \"" + object().name + "\": no state \"" + state + "\"");
        return;
    }
    // Replaying the current state restarts it. The automatic start in advance leaves lastPlayed_
    // alone, so that field changes only through play.
    current_ = lastPlayed_ = state;
    time_ = 0;
}

const std::string& Animator::stateToPlay() const {
    if (!current_.empty())
        return current_;
    if (defaultState.empty() && states.size() == 1)
        return states.begin()->first;
    return defaultState;
}

const AnimationClip* Animator::clip() const {
    auto it = states.find(stateToPlay());
    return it == states.end() ? nullptr : it->second;
}

void Animator::advance(float dt) {
    if (!enabled)
        return;
    if (current_.empty()) {
        const std::string& first = stateToPlay();
        if (!states.count(first))
            return;
        current_ = first;
        time_ = 0;
    }
    const AnimationClip* c = clip();
    if (!c)
        return;
    time_ += dt;
    // A clip without length stays at 0, which also keeps fmod from a zero divisor. With a duration
    // of 2, a clock at 2.2 wraps to about 0.2 when looping and stops at 2 otherwise.
    if (c->duration <= 0)
        time_ = 0;
    else if (c->loop)
        time_ = std::fmod(time_, c->duration);
    else if (time_ > c->duration)
        time_ = c->duration;
}

VisualOffset Animator::visual() const {
    const AnimationClip* c = enabled || holdsPose ? clip() : nullptr;
    return c ? c->evaluate(time_) : VisualOffset{};
}

namespace {

/// True when `path` ("a/b") names `obj` below `root`: compared segment by
/// segment from the end, without building strings (this runs while drawing).
bool pathNames(const std::string& path, const GameObject& obj, const GameObject& root) {
    std::size_t end = path.size();
    const GameObject* o = &obj;
    while (o && o != &root) {
        // For "Body/Arm" the first pass has end 8 and start 5 and compares "Arm" with obj. Then
        // end is 4, and searching from 3 passes over the slash already used, leaving "Body" for
        // the parent.
        const std::size_t slash = path.rfind('/', end == 0 ? 0 : end - 1);
        const std::size_t start = (slash == std::string::npos || end == 0) ? 0 : slash + 1;
        if (end < start || path.compare(start, end - start, o->name) != 0)
            return false;
        o = o->parent();
        // The path is used up, so it matches only if the walk has arrived at root.
        if (start == 0)
            return o == &root;
        end = start - 1;
    }
    return false;
}

void combine(VisualOffset& into, const VisualOffset& v) {
    into.offset.x += v.offset.x;
    into.offset.y += v.offset.y;
    into.scale.x *= v.scale.x;
    into.scale.y *= v.scale.y;
    into.tilt += v.tilt;
    into.alpha *= v.alpha;
    if (v.frame)
        into.frame = v.frame;
}

bool running(const Animator* a) {
    return a && (a->enabled || a->holdsPose) && a->clip();
}

}  // namespace

bool Animator::drivesDescendant(const GameObject& obj) const {
    for (const std::string& path : drives)
        if (pathNames(path, obj, object()))
            return true;
    return false;
}

bool animatedVisual(const GameObject& obj, VisualOffset& out) {
    bool any = false;
    out = VisualOffset{};
    for (const GameObject* up = obj.parent(); up; up = up->parent()) {
        const auto* a = up->get<Animator>();
        if (running(a) && a->drivesOthers() && a->drivesDescendant(obj)) {
            combine(out, a->visual());
            any = true;
        }
    }
    // Taken last so that the object's own frame replaces one from an ancestor.
    const auto* own = obj.get<Animator>();
    if (running(own) && !own->drivesOthers()) {
        combine(out, own->visual());
        any = true;
    }
    return any;
}

}  // namespace engine
