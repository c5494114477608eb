// The cake flavour scene: the child presses one of four flavour bottles, each
// with its own little celebration. The choice is kept for the mixing scene,
// which pours the chosen flavour in its colour. No pointer dispatch: the
// bottle buttons drive everything.
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/content/Fields.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Behaviour.h"
#include "flow/Hints.h"
#include "flow/RunState.h"

namespace scenes {

class FlavourSelection : public engine::Behaviour {
  public:
    std::vector<const engine::AudioClip*> audioClipList;  ///< one plays at each press
    std::vector<const engine::AudioClip*> cheerUpSounds;  ///< one plays 0.5 s later; may be empty
    /// The effects of bottles 0, 1, 2 and 3; one of the bottle's list starts at its press.
    std::vector<engine::Ref<engine::ParticleSystem>> effectPS, effectPS1, effectPS2, effectPS3;
    /// The bottle buttons, by bottle number; a pressed one gives a little bounce.
    std::vector<engine::ObjRef> bottles;
    /// World objects standing at the bottles, by bottle number: where the hints point.
    std::vector<engine::ObjRef> spots;
    /// Before the first choice the hand hops from bottle to bottle; then the
    /// glow marks the chosen one and the arrow points at the next button.
    engine::Ref<flow::Hints> hints;

    /// The chosen flavour, 0 strawberry, 1 chocolate, 2 pistachio, 3 blueberry.
    /// Kept for the whole run, so leaving without a press keeps the earlier one.
    static inline int& choice = flow::runState().flavourChoice;

    void start() override;

    /// Bound to the bottle buttons with their own number: the choice, the
    /// bottle's bounce and the hints.
    void flavourBottlePressed(int i);
    /// The celebrations of bottles 0 to 3, bound to their buttons.
    void playSound();
    void playSound1();
    void playSound2();
    void playSound3();
    /// One random cheer now, if there is any.
    void cheerSound();

    static void bind(engine::Binder<FlavourSelection>& b);

  private:
    void bounce(int i);
    /// A random clip, a random effect of the bottle's list, and a cheer later.
    void celebrate(const std::vector<engine::Ref<engine::ParticleSystem>>& effects);
};

}  // namespace scenes
