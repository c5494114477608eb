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
#include "flow/RunState.h"

namespace scenes {

class FlavourSelection : public engine::Behaviour {
  public:
    std::vector<const engine::AudioClip*> audioClipList;  ///< one plays at each press
    std::vector<const engine::AudioClip*> cheerUpSounds;  ///< one plays 0.5 s later; may be empty
    /// The effects of bottles 0, 1, 2 and 3; one of the bottle's list starts at its press.
    std::vector<engine::Ref<engine::ParticleSystem>> effectPS, effectPS1, effectPS2, effectPS3;

    /// The chosen flavour, 0 strawberry, 1 chocolate, 2 pistachio, 3 blueberry.
    /// Kept for the whole run, so leaving without a press keeps the earlier one.
    static inline int& choice = flow::runState().flavourChoice;
    /// Back to the first flavour (each test starts a new run).
    static void resetChoice() { choice = 0; }

    void start() override;

    /// Bound to the bottle buttons with their own number.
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
    /// A random clip, a random effect of the bottle's list, and a cheer later.
    void celebrate(const std::vector<engine::Ref<engine::ParticleSystem>>& effects);
};

}  // namespace scenes
