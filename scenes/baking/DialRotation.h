// The oven's timer dial. The baking controller adds a fresh one to the dial
// for every bake; it gets the pointer's presses on the dial, turns only
// clockwise from mark to mark, and when let go at a set time starts the bake:
// the hum, and a 15 s wind-back to the start, after which the bell rings and
// it removes itself. It talks to the controller only through the controller's
// three game-wide flags.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

namespace scenes {

/// A parameterless notification that anyone may subscribe to.
class DialNotification {
  public:
    /// Subscribes; answers the id that removes the subscription.
    int add(std::function<void()> fn);
    void remove(int id);
    void raise() const;

  private:
    std::vector<std::pair<int, std::function<void()>>> subscribers_;
    int nextId_ = 1;
};

class DialRotation : public engine::Behaviour {
  public:
    engine::ObjRef indicator;  ///< the hint at the dial; hidden once a bake starts
    const engine::AudioClip* dingSound = nullptr;
    const engine::AudioClip* microwaveSound = nullptr;
    const engine::AudioClip* tickSound = nullptr;  ///< the dial clicks onto a mark

    float baseAngle = 0;  ///< pointer angle minus dial angle at the press
    float ang = 0;        ///< the angle the dial is set to
    float preAng = 0;     ///< `ang` of the previous drag frame
    float zRot = 0;       ///< the dial's angle, whole degrees, at the last clockwise frame
    int rot = 0;          ///< 1 once the dial has hit its end stop (drags then do nothing)

    DialNotification ActionDownEvent, ActionMoveEvent, ActionUpEvent;

    /// Seconds the dial takes to wind back: the bake.
    static constexpr float kBakeSeconds = 15;

    void start() override;
    void onPointerDown() override;
    void onPointerHeld() override;
    void onPointerUp() override;

    static void bind(engine::Binder<DialRotation>& b);

  private:
    /// The pointer's angle about the dial's centre on screen, degrees.
    float pointerAngle() const;
    void setColliderEnabled(bool on);
    void startBake();
};

/// The mark a clockwise turn from `zRot` whole degrees snaps to, as the
/// angle the dial is set to; `follow` when the dial sits on a mark and
/// follows the pointer; 0 with `endStop` set in the last sector.
float dialMarkAfter(int zRot, float follow, bool& endStop);

}  // namespace scenes
