// Colours things in the flavour chosen earlier in the run: its own sprite and
// particle effect, and the listed sprites and effects, in the batter colour
// of the flavour (or the liquid's, as the flavour scene's bottles show it).
// A tinted sprite keeps its own alpha, so one that starts hidden stays
// hidden; with `follow` it takes that renderer's alpha every frame instead,
// so a sponge drawn under a cake's outline fades with the cake.
#pragma once

#include <vector>

#include "engine/content/Fields.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Behaviour.h"

namespace flow {

class FlavourTint : public engine::Behaviour {
  public:
    std::vector<engine::Ref<engine::SpriteRenderer>> sprites;
    std::vector<engine::Ref<engine::ParticleSystem>> effects;
    /// The batter colour; false: the liquid's.
    bool batter = true;
    /// Brightness factor on the colour (below 1 for a baked crust).
    float shade = 1;
    /// The renderer whose alpha the tinted sprites follow; none: their own.
    engine::Ref<engine::SpriteRenderer> follow;

    void start() override;
    void update() override;

    static void bind(engine::Binder<FlavourTint>& b);

  private:
    void apply();
};

}  // namespace flow
