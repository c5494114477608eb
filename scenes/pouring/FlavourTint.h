// Gives the batter the colour of the flavour chosen earlier in the run: the
// listed sprites (drawn white, so the tint is their colour) and the start
// colour of the listed effects. A sprite's own alpha stays, so cakes that
// start hidden stay hidden.
#pragma once

#include <vector>

#include "engine/content/Fields.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Behaviour.h"

namespace scenes {

class FlavourTint : public engine::Behaviour {
  public:
    std::vector<engine::Ref<engine::SpriteRenderer>> sprites;
    std::vector<engine::Ref<engine::ParticleSystem>> effects;

    void start() override;

    static void bind(engine::Binder<FlavourTint>& b);
};

}  // namespace scenes
