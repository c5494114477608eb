// Plays an animation clip by state name; clips change only how an object is drawn.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"

namespace engine {

struct AnimationClip;  // engine/render/AnimationClip.h

class Animator : public Component {
  public:
    bool enabled = true;
    /// Switched off, the drawing stays where the clip last put it (a paused
    /// movement) instead of going back to the object's own transform.
    bool holdsPose = false;
    std::map<std::string, const AnimationClip*> states;
    /// Plays when nothing was played yet (the only state when this is empty).
    std::string defaultState;
    /// Descendants by path below this object ("BackWheel", "Body/Arm") that the
    /// clips draw instead of this object: a cart's animator turns its wheels,
    /// each about its own pivot, while the cart itself stays still. Empty: the
    /// clips draw this object (and, through it, its children).
    std::vector<std::string> drives;

    /// Plays the named state from its start; unknown names are logged and ignored.
    void play(const std::string& state);
    const std::string& currentState() const { return current_; }
    /// The state last played, empty before the first.
    const std::string& lastPlayed() const { return lastPlayed_; }
    /// Moves the clip on (looping, or holding at its end). Stands still while disabled.
    void advance(float dt);
    /// What the current clip does to the drawing at this moment (identity when
    /// disabled, unless it holds its pose).
    VisualOffset visual() const;
    /// The clip that plays now, or null.
    const AnimationClip* clip() const;
    /// Seconds into the current clip.
    float time() const { return time_; }

    /// True when the clips draw the named descendants rather than this object.
    bool drivesOthers() const { return !drives.empty(); }
    /// True when this animator's clips draw `obj`, a descendant of its object.
    bool drivesDescendant(const GameObject& obj) const;

  private:
    const std::string& stateToPlay() const;
    std::string current_, lastPlayed_;
    float time_ = 0;
};

/// What the running animators do to the drawing of one object: its own
/// animator (unless that one drives others) combined with any ancestor's
/// animator that drives it. False when none does.
bool animatedVisual(const GameObject& obj, VisualOffset& out);

}  // namespace engine
