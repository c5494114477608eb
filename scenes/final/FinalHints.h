// The final scene's hints and party: after a short idle, a tapping hand on
// the cake that hops to a new spot after each bite, and once the end buttons are out the hand
// goes and the room cheers with confetti (once). The arrows over the end
// buttons are the buttons' own children. It only reads the controller.
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/content/Fields.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Behaviour.h"
#include "scenes/final/FinalScript.h"

namespace scenes {

class FinalHints : public engine::Behaviour {
  public:
    engine::Ref<FinalScript> finale;
    engine::ObjRef hand;  ///< points up; placed just below the spot to tap
    /// Spots on the cake the hand shows, in turn, one bite after another.
    std::vector<engine::Vec3> spots;
    /// The party when the buttons come.
    std::vector<engine::Ref<engine::ParticleSystem>> confetti;
    const engine::AudioClip* cheering = nullptr;
    /// Seconds without a bite before the hand shows where to bite next.
    float idleSeconds = 1.0f;

    void update() override;

    static void bind(engine::Binder<FinalHints>& b);

  private:
    int spot = 0;
    int lastBites = 0;
    bool partyDone = false;
    float idle = 0;
};

}  // namespace scenes
