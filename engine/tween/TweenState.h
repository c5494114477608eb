// The state the tween manager advances: a single tween (a leaf) or a group
// of steps played one after another (a sequence) or together (a parallel
// group). Callers hold it through a TweenHandle; only the tween code reads it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/tween/Easing.h"

namespace engine {

struct TweenState {
    enum class Kind : std::uint8_t { Leaf, Sequence, Parallel };
    Kind kind = Kind::Leaf;

    /// Leaf: the object it changes, which owns it. Empty for a plain wait or
    /// call, which lives as long as its group (or, alone, as long as its scene).
    ObjRef target;
    float duration = 0;
    float delay = 0;
    float elapsed = 0;
    Ease easing = kDefaultEase;
    bool realTime = false;
    bool started = false;
    bool killed = false;    ///< finished, killed or dropped: never advances again
    bool adopted = false;   ///< a step of a group, which advances it
    bool finished = false;  ///< a step of a parallel group that has reached its end
    int loops = 0;          ///< extra plays; -1 repeats for ever
    bool yoyo = false;      ///< leaves only: every other play runs backwards
    bool reversed = false;  ///< a yoyo play running backwards
    /// As set, so a looping group can replay its steps from the start.
    float delaySet = 0;
    int loopsSet = 0;

    /// Captures the start value; called once when the delay has passed.
    std::function<void(GameObject&)> begin;
    /// Writes the property for eased progress p.
    std::function<void(GameObject&, float p)> apply;
    /// Run in order when the leaf or parallel group ends (a sequence adds
    /// call steps instead, so its completions keep their place in the list).
    std::vector<std::function<void()>> completions;

    /// Groups: the steps, and for a sequence the one running.
    std::vector<std::shared_ptr<TweenState>> steps;
    std::size_t current = 0;
};

namespace tween_detail {

/// Game and real seconds, of a frame or of what is left of it.
struct Slice {
    float game = 0, real = 0;
};

enum class Progress { Running, Finished, Dropped };

struct Advanced {
    Progress progress = Progress::Running;
    Slice left;  ///< when finished: the part of the slice it did not use
};

/// Advances a tween or group by one slice, running completions as steps end.
Advanced advance(TweenState& s, Slice slice);
/// Puts a group's steps back to their start, for its next play.
void rewind(TweenState& s);
/// True when the tween, or a step of the group, changes the object.
bool touches(const TweenState& s, ObjectId id);
/// True when the tween, or a step of the group, has an object it changes.
bool hasTarget(const TweenState& s);

}  // namespace tween_detail
}  // namespace engine
