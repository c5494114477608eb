// Plays an animation clip by state name; clips change only how an object is drawn.
#pragma once

#include <map>
#include <string>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"

namespace engine {

struct AnimationClip;  // defined by the animation module

class Animator : public Component {
  public:
    bool enabled = true;
    std::map<std::string, const AnimationClip*> states;
    std::string defaultState;

    /// Plays the named state from its start; unknown names are logged and ignored.
    void play(const std::string& state);
    const std::string& currentState() const { return current_; }
    /// The state last played, empty before the first.
    const std::string& lastPlayed() const { return lastPlayed_; }
    void advance(float dt);
    /// What the current clip does to the drawing at this moment (identity when disabled).
    VisualOffset visual() const;

  private:
    std::string current_, lastPlayed_;
    float time_ = 0;
};

}  // namespace engine
