// Tweens: timed transitions of a property of an object, each with a duration
// and a completion action. A tween captures its start value when it starts,
// maps elapsed time through its easing and is owned by its target: it is
// dropped, without running its completion, once the target is gone.
//
//     tween::move(item, target, 0.5f).then([this] { stop = false; });
//     tween::rotateBy(dial, -90, 1.0f).ease(Ease::Linear);
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Easing.h"

namespace engine {

struct TweenState {
    ObjRef target;
    float duration = 0;
    float delay = 0;
    float elapsed = 0;
    Ease easing = kDefaultEase;
    bool realTime = false;
    bool started = false;
    bool killed = false;
    int loops = 0;  ///< extra plays; -1 repeats for ever
    bool yoyo = false;
    bool reversed = false;  ///< a yoyo play running backwards
    /// Captures the start value; called once when the delay has passed.
    std::function<void(GameObject&)> begin;
    /// Writes the property for eased progress p.
    std::function<void(GameObject&, float p)> apply;
    std::function<void()> onComplete;
};

/// Fluent handle returned by the tween factories.
class TweenHandle {
  public:
    explicit TweenHandle(std::shared_ptr<TweenState> s = {}) : s_(std::move(s)) {}
    TweenHandle& then(std::function<void()> fn) {
        if (s_)
            s_->onComplete = std::move(fn);
        return *this;
    }
    TweenHandle& ease(Ease e) {
        if (s_)
            s_->easing = e;
        return *this;
    }
    TweenHandle& delay(float seconds) {
        if (s_)
            s_->delay = seconds;
        return *this;
    }
    TweenHandle& realTime(bool r = true) {
        if (s_)
            s_->realTime = r;
        return *this;
    }
    /// Plays `count` more times (-1: for ever); with yoyo every other play runs backwards.
    TweenHandle& loop(int count, bool yoyo = false) {
        if (s_) {
            s_->loops = count;
            s_->yoyo = yoyo;
        }
        return *this;
    }
    void kill() {
        if (s_)
            s_->killed = true;
    }
    bool active() const { return s_ && !s_->killed; }

  private:
    std::shared_ptr<TweenState> s_;
};

/// Ticks every tween once a frame.
class TweenManager {
  public:
    TweenHandle add(std::shared_ptr<TweenState> s);
    void tick(float gameDt, float realDt);
    /// Kills every tween of the object (not its children).
    void killAll(const GameObject& target);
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
/// The fill of the object's sprite renderer (batter rising in a tin).
TweenHandle fillSprite(GameObject& obj, float fill, float duration);
/// Any float: from, to, and a setter (a camera pan, a volume).
TweenHandle value(GameObject& owner, float from, float to, float duration,
                  std::function<void(float)> set);
/// Waits, then runs its completion (a tween with nothing to change).
TweenHandle delayCall(GameObject& owner, float seconds, std::function<void()> fn);

}  // namespace tween
}  // namespace engine
