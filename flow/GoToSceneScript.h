// The celebration a button plays when pressed: a random clip, a random
// particle effect, and half a second later a random cheer (if it has any).
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/content/Fields.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Behaviour.h"

namespace flow {

/// The celebration itself, for every press that plays one: a random clip of
/// `clips` through the sound hub and a random effect of `effects` now, and a
/// random cheer of `cheers` 0.5 s of game time later, in a routine of
/// `owner`'s. Empty lists are skipped rather than trusted: the same press
/// usually also leads on, and that must never be lost.
void celebrate(engine::Behaviour& owner, const std::vector<const engine::AudioClip*>& clips,
               const std::vector<engine::Ref<engine::ParticleSystem>>& effects,
               const std::vector<const engine::AudioClip*>& cheers);

class GoToSceneScript : public engine::Behaviour {
  public:
    std::vector<const engine::AudioClip*> audioClipList;
    std::vector<const engine::AudioClip*> cheerUpSounds;  ///< may be empty
    std::vector<engine::Ref<engine::ParticleSystem>> effectPS;

    /// The celebration (bound to a button).
    void playSound();
    /// One random cheer now, if there is any.
    void cheerSound();

    static void bind(engine::Binder<GoToSceneScript>& b);
};

}  // namespace flow
