// The mixing scene's hint for a child who cannot read: a tapping hand under
// the thing to take next (the tool of the current step, the next egg or
// slice, a fruit button, the plate, the mixer), a bouncing arrow that shows
// which way to pull the knife or push the mixer, and an arrow at the next
// button at the end. Everything hides while touches are blocked, so the
// child always sees when it can go on. The scene's own indicators show where
// things go; this only reads the controller, never changes it.
#pragma once

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "scenes/mixing/MixingScript.h"

namespace scenes {

class MixingHints : public engine::Behaviour {
  public:
    engine::Ref<MixingScript> mixing;
    engine::ObjRef hand;        ///< points up: placed below what to touch
    engine::ObjRef pullArrow;   ///< points down beside the knife in cut mode
    engine::ObjRef pushArrows;  ///< left and right over the mixer while mixing
    engine::ObjRef nextArrow;   ///< above the next button
    engine::ObjRef barArrow;    ///< over the fruit bar while a fruit is to be chosen
    /// How far above the next uncut slice the butter's arrow sits.
    float butterArrowAbove = 1.3f;
    /// How far below an item's centre the hand's centre sits.
    float handBelow = 1.2f;
    /// Seconds at one step before the hand (or the fruit bar's arrow) shows.
    float idleSeconds = 1.5f;

    void update() override;

    static void bind(engine::Binder<MixingHints>& b);

  private:
    /// What to touch next, or null when nothing can be touched now.
    engine::GameObject* nextToTake(const MixingScript& m, bool& fruitBar) const;

    engine::ObjRef waitingFor_;  ///< what the child has been expected to touch
    float idle_ = 0;             ///< seconds it has been so
};

}  // namespace scenes
