/*
 * Colours the batter once, at scene start, by writing the run's flavour colour into the bound
 * sprites and effects; empty references are skipped.
 */
#include "scenes/pouring/FlavourTint.h"

#include "flow/Flavours.h"
#include "flow/RunState.h"

namespace scenes {

void FlavourTint::start() {
    const engine::Color colour = flow::flavourColour(flow::runState().flavourChoice);
    for (const auto& s : sprites)
        if (engine::SpriteRenderer* r = s.get())
            r->color = {colour.r, colour.g, colour.b, r->color.a};
    // Effects take the colour whole, alpha included, unlike the sprites above.
    for (const auto& e : effects)
        if (engine::ParticleSystem* p = e.get())
            p->setStartColor(colour);
}

void FlavourTint::bind(engine::Binder<FlavourTint>& b) {
    b.field("sprites", &FlavourTint::sprites);
    b.field("effects", &FlavourTint::effects);
}

}  // namespace scenes
