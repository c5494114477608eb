// The mixing scene's own hints for a child who cannot read, beside the shared
// hand (flow::Hints): it tells the hand what to point at next (the tool of the
// current step, the next egg or slice, the plate, the mixer) once the child
// has waited a moment; a bouncing arrow over the fruit bar while a fruit is to
// be chosen (the hand would be under the canvas, and the shared hints hide
// while touches wait for a button); arrows that show which way to pull the
// knife or push the mixer; and it keeps the butter's arrow over the next
// slice to cut. It only reads the controller, never changes it.
#pragma once

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "scenes/mixing/MixingScript.h"

namespace scenes {

class MixingHints : public engine::Behaviour {
  public:
    engine::Ref<MixingScript> mixing;
    engine::ObjRef pullArrow;   ///< points down beside the knife in cut mode
    engine::ObjRef pushArrows;  ///< left and right over the mixer while mixing
    engine::ObjRef barArrow;    ///< over the fruit bar while a fruit is to be chosen
    /// How far above the next uncut slice the butter's arrow sits.
    float butterArrowAbove = 1.3f;
    /// Seconds at one step before the hand (or the fruit bar's arrow) shows.
    float idleSeconds = 1.5f;

    void update() override;

    static void bind(engine::Binder<MixingHints>& b);

  private:
    /// What to touch next, or null when nothing can be touched now.
    engine::GameObject* nextToTake(const MixingScript& m, bool& fruitBar) const;

    engine::ObjRef waitingFor_;  ///< what the child has been expected to touch
    engine::ObjRef handAt_;      ///< what the shared hand was last told to point at
    float idle_ = 0;             ///< seconds it has been so
};

}  // namespace scenes
