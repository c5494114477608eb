// Tweens: timed transitions of a property of an object, each with a duration
// and completions. A tween captures its start value when it starts, maps
// elapsed time through its easing and is owned by its target: it is dropped,
// without running its completions, once the target is gone.
//
//     tween::move(item, target, 0.5f).then([this] { stop = false; });
//     tween::rotateBy(dial, -90, 1.0f).ease(Ease::Linear);
//
// Steps compose into one list. `then` adds a step after everything already
// in the chain (a tween, or a call), so a chain of moves reads in order:
//
//     tween::move(item, above, 0.4f)
//         .then([this] { playSound(); })
//         .then(tween::move(item, inCart, 0.4f))
//         .then(tween::parallel({tween::scale(item, 0.6f, 0.3f),
//                                tween::fadeSprite(item, 0, 0.3f)}))
//         .then([this] { busy = false; });
//
// or, the same, `tween::sequence({...})`. A long frame that passes several
// steps still plays each one to its end and runs its completions, in order.
// A group is dropped, with the rest of its steps and completions, once an
// object one of its steps changes is gone. A group made only of waits and
// calls ends with its scene; tie it to an object with `tween::wait(owner, s)`.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenState.h"

namespace engine {

/// Fluent handle returned by the tween factories.
class TweenHandle {
  public:
    explicit TweenHandle(std::shared_ptr<TweenState> s = {}) : s_(std::move(s)) {}

    /// Adds a call after everything already in the chain.
    TweenHandle& then(std::function<void()> fn);
    /// Adds a step (a fresh tween or group) after everything already in the
    /// chain; the handle then stands for the whole chain.
    TweenHandle& then(TweenHandle next);
    /// The easing of the tween, or of every tween already in the group.
    TweenHandle& ease(Ease e);
    /// Waits before the tween or group starts.
    TweenHandle& delay(float seconds);
    /// Runs on real time (unscaled): the tween, or every step of the group.
    TweenHandle& realTime(bool r = true);
    /// Plays `count` more times (-1: for ever). A single tween with yoyo runs
    /// every other play backwards; a group replays its steps from the first.
    TweenHandle& loop(int count, bool yoyo = false);
    /// Stops it where it is, without its completions.
    void kill() {
        if (s_)
            s_->killed = true;
    }
    /// Still playing (not finished, killed or dropped).
    bool active() const { return s_ && !s_->killed; }
    const std::shared_ptr<TweenState>& state() const { return s_; }

  private:
    std::shared_ptr<TweenState> s_;
};

/// Ticks every tween once a frame.
class TweenManager {
  public:
    TweenHandle add(std::shared_ptr<TweenState> s);
    void tick(float gameDt, float realDt);
    /// Kills every tween of the object (not its children), and every group
    /// with a step that changes it.
    void killAll(const GameObject& target);
    /// Kills the tweens and groups that change no object (waits and calls
    /// of a scene that is gone).
    void killUnowned();
    void clear() { tweens_.clear(); }
    std::size_t size() const { return tweens_.size(); }

  private:
    std::vector<std::shared_ptr<TweenState>> tweens_;
};

namespace tween {

// Transform
TweenHandle move(GameObject& obj, Vec3 worldTarget, float duration);
TweenHandle moveLocal(GameObject& obj, Vec3 localTarget, float duration);
TweenHandle rotateTo(GameObject& obj, float worldDegrees, float duration);
TweenHandle rotateBy(GameObject& obj, float addedDegrees, float duration);
TweenHandle scale(GameObject& obj, float uniform, float duration);
TweenHandle scaleTo(GameObject& obj, Vec3 target, float duration);
TweenHandle scaleY(GameObject& obj, float y, float duration);
// Drawing
TweenHandle fadeSprite(GameObject& obj, float alpha, float duration);
TweenHandle fadeImage(GameObject& obj, float alpha, float duration);
TweenHandle colorImage(GameObject& obj, Color target, float duration);
TweenHandle fillImage(GameObject& obj, float fill, float duration);
/// Any float: from, to, and a setter (a camera pan, a volume).
TweenHandle value(GameObject& owner, float from, float to, float duration,
                  std::function<void(float)> set);
/// Waits, then runs its completion (a tween with nothing to change).
TweenHandle delayCall(GameObject& owner, float seconds, std::function<void()> fn);

// Composition. Pass fresh tweens: a group takes its steps over from the
// manager, which then no longer advances them on their own.
/// Plays the steps one after another; ends when the last one ends.
TweenHandle sequence(std::initializer_list<TweenHandle> steps);
TweenHandle sequence(const std::vector<TweenHandle>& steps);
/// Plays the steps together; ends when the longest one ends.
TweenHandle parallel(std::initializer_list<TweenHandle> steps);
TweenHandle parallel(const std::vector<TweenHandle>& steps);
/// A pause, as a step of a group.
TweenHandle wait(float seconds);
/// A pause owned by an object: dropped, with its group, when the object goes.
TweenHandle wait(GameObject& owner, float seconds);
/// Runs a function, as a step of a group.
TweenHandle call(std::function<void()> fn);

}  // namespace tween
}  // namespace engine
