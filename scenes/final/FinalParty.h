// The final scene's party: once the end buttons are out, confetti bursts,
// the room cheers and the chef hops for joy, one time only (more bites bring the buttons again,
// not another party). It only reads the controller.
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/content/Fields.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Behaviour.h"
#include "scenes/final/FinalScript.h"

namespace scenes {

class FinalParty : public engine::Behaviour {
  public:
    engine::Ref<FinalScript> finale;
    std::vector<engine::Ref<engine::ParticleSystem>> confetti;
    const engine::AudioClip* cheering = nullptr;
    engine::ObjRef hopper;  ///< the chef
    float hopHeight = 0.45f;
    float hopSeconds = 0.22f;  ///< up (and as long down again)
    int hops = 2;

    void update() override;

    static void bind(engine::Binder<FinalParty>& b);

  private:
    bool partyDone = false;
};

}  // namespace scenes
