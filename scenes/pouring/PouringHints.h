// The pouring scene's hint for a child who cannot read: when the bowl has
// waited a little while for its tin, a hand shows the drag, gliding from the
// bowl to the tin again and again; once the next button is out an arrow
// points at it. It only reads the controller, never changes it.
#pragma once

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "scenes/pouring/PouringScript.h"

namespace scenes {

class PouringHints : public engine::Behaviour {
  public:
    engine::Ref<pouringScript> pouring;
    engine::ObjRef hand;   ///< points up, fingertip at the top centre
    engine::ObjRef arrow;  ///< authored above the next button
    /// Seconds the bowl waits untouched before the hand shows.
    float idleSeconds = 1.5f;
    /// One glide of the hand, bowl to tin, with short rests at both ends.
    float glideSeconds = 2.2f;
    /// How far below a place's centre the fingertip sits.
    float handBelow = 0.9f;

    void update() override;

    static void bind(engine::Binder<PouringHints>& b);

  private:
    float idle = 0;
};

}  // namespace scenes
