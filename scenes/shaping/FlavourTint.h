// Colours a sprite or a particle effect in the chosen flavour's batter colour
// (strawberry pink, chocolate, pistachio, blueberry). A sponge drawn under a
// cake's outline takes the alpha of the renderer it follows, so it fades in
// and out with the cake that the scene fades.
#pragma once

#include "engine/content/Fields.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Behaviour.h"

namespace scenes {

class FlavourTint : public engine::Behaviour {
  public:
    /// The renderer whose alpha this sprite follows; none: fully opaque.
    engine::Ref<engine::SpriteRenderer> follow;
    /// Brightness factor on the flavour colour (below 1 for a baked crust).
    float shade = 1;

    void start() override;
    void update() override;

    static void bind(engine::Binder<FlavourTint>& b);

  private:
    void apply();
};

}  // namespace scenes
