// The baking scene's hands for a child who cannot read, beside the oven's
// own indicators (door, oven, dial): when a tin has waited a little while to
// go in, a hand glides from the tin into the oven; when the baked tin waits
// to come out, a hand taps it; once the next button is out an arrow points
// at it. It only reads the controller, never changes it.
#pragma once

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "scenes/baking/BakingScript.h"

namespace scenes {

class BakingHints : public engine::Behaviour {
  public:
    engine::Ref<BakingScript> baking;
    engine::ObjRef hand;   ///< points up, fingertip at the top centre
    engine::ObjRef arrow;  ///< authored above the next button
    /// Seconds a tin waits untouched before the hand shows.
    float idleSeconds = 1.5f;
    /// One glide of the hand, tin to oven, with short rests at both ends.
    float glideSeconds = 2.2f;
    /// How far below a place's centre the fingertip sits.
    float handBelow = 0.7f;

    void update() override;

    static void bind(engine::Binder<BakingHints>& b);

  private:
    float idle = 0;
};

}  // namespace scenes
