// A behaviour: a component with code. The engine calls awake when its object
// is created with the scene (or first activated), start once before its first
// per-frame step, and update every frame while it is enabled and its object is
// active in the hierarchy.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Routine.h"

namespace engine {

class Behaviour : public Component {
  public:
    bool enabled = true;

    /// Its routines end with it (removed from its object, or destroyed).
    ~Behaviour() override;

    virtual void awake() {}
    virtual void start() {}
    virtual void update() {}

    /// Pointer events on this object's collider (2D, or 3D box).
    virtual void onPointerDown() {}
    virtual void onPointerHeld() {}  ///< every frame after a press on it, while held
    virtual void onPointerUp() {}    ///< release after a press on it, wherever it is

    /// A physics contact began with another object (delivered after the step).
    virtual void onContactBegin(GameObject& /*other*/) {}

    /// Runs once per frame in the overlay pass, after physics, before drawing.
    virtual void onOverlay() {}

    /// Registered class name (for the protocol and error messages).
    const std::string& className() const { return className_; }
    bool isActiveAndEnabled() const { return enabled && object().activeInHierarchy(); }

    /// Starts a delayed routine owned by this behaviour's object; it ends when
    /// the object is destroyed or this behaviour removed.
    int startRoutine(Routine routine);
    void stopRoutine(int id);
    void stopAllRoutines();

  private:
    friend class BehaviourRegistry;
    friend class Engine;
    std::string className_;
    bool awoken_ = false;
    bool started_ = false;
    bool startedRoutines_ = false;
};

}  // namespace engine
