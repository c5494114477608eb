/*
 * Colours sprites and particle effects by the run's flavour choice. The tint is applied at start,
 * and with a follow renderer update repeats it so that the alpha keeps up.
 */
#include "flow/FlavourTint.h"

#include <algorithm>

#include "flow/Flavours.h"
#include "flow/RunState.h"

namespace flow {

void FlavourTint::start() {
    apply();
}

void FlavourTint::update() {
    if (follow)
        apply();  // the followed alpha changes as the scene fades it
}

void FlavourTint::apply() {
    const int choice = runState().flavourChoice;
    engine::Color c = batter ? flavourColour(choice) : flavourLiquidColour(choice);
    // Scales the colour channels and leaves alpha alone: shade 0.5 turns 0.8 into 0.4.
    c.r *= shade;
    c.g *= shade;
    c.b *= shade;
    const engine::SpriteRenderer* followed = follow.get();
    auto tint = [&](engine::SpriteRenderer& r) {
        // Without a followed renderer each sprite keeps its own alpha, so tinting does not undo a
        // fade.
        const float alpha = followed ? std::clamp(followed->color.a, 0.0f, 1.0f) : r.color.a;
        r.color = {c.r, c.g, c.b, alpha};
    };
    if (auto* own = object().get<engine::SpriteRenderer>())
        tint(*own);
    for (const auto& s : sprites)
        if (engine::SpriteRenderer* r = s.get())
            tint(*r);
    // Particles take the flavour colour's own alpha, not the followed one.
    if (auto* own = object().get<engine::ParticleSystem>())
        own->setStartColor(c);
    for (const auto& e : effects)
        if (engine::ParticleSystem* p = e.get())
            p->setStartColor(c);
}

void FlavourTint::bind(engine::Binder<FlavourTint>& b) {
    b.field("sprites", &FlavourTint::sprites);
    b.field("effects", &FlavourTint::effects);
    b.field("batter", &FlavourTint::batter);
    b.field("shade", &FlavourTint::shade);
    b.field("follow", &FlavourTint::follow);
}

}  // namespace flow
