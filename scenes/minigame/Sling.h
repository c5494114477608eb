// The slingshot's pull, on every projectile (switched on while it is loaded):
// the child presses the loaded projectile, pulls it back within
// `maxDragDistance` of the hook and lets go; the spring joint pulls it
// towards the hook for `releaseTime`, then lets it fly on freely. The two
// rubber bands are drawn from the projectile to the fork tips.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/content/Fields.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Behaviour.h"
#include "flow/RunState.h"

namespace scenes {

class sling : public engine::Behaviour {
  public:
    engine::Ref<engine::RigidBody2D> rb;    ///< the projectile's own body
    engine::Ref<engine::RigidBody2D> hook;  ///< the slingshot's anchor, the spring's other end
    engine::ObjRef sling1, sling2;          ///< the fork tips
    engine::Ref<engine::LineRenderer> slingFront, slingBack;
    float releaseTime = 0.15f;  ///< seconds the spring keeps pulling after the release
    float maxDragDistance = 2;  ///< how far from the hook it can be pulled
    const engine::AudioClip* slingSound = nullptr;  ///< at the release
    engine::ObjRef rubber;                          ///< the idle band
    bool isPressed = false;

    /// While set, presses on projectiles are ignored: from the start of the
    /// game until a projectile is loaded, and again once its release is over.
    static inline bool& stop = flow::runState().scenes.slingStop;

    /// The controller loaded this projectile: it may be pulled (once).
    void loaded();
    /// A hit or a miss has been counted for this shot; later contacts count nothing.
    void landed();
    /// Let go since it was loaded: presses are ignored.
    bool isReleased() const { return released; }
    /// Released and neither a hit nor a miss yet.
    bool inFlight() const { return flying; }
    /// Game seconds since the release, while in flight.
    float flightTime() const { return flown; }

    void update() override;
    void onPointerDown() override;
    void onPointerUp() override;

    static void bind(engine::Binder<sling>& b);

  private:
    engine::Routine Release();
    void drawBands();
    void followPointer();

    bool released = false;  ///< let go: presses are ignored until it is loaded again
    bool flying = false;
    float flown = 0;
};

}  // namespace scenes
