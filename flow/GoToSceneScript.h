// The celebration a button plays when pressed: a random clip, a random
// particle effect, and half a second later a random cheer (if it has any).
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/content/Fields.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Behaviour.h"

namespace flow {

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

  private:
    engine::Routine playCheerSound();
};

}  // namespace flow
