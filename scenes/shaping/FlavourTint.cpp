/*
 * Works out the tint from the run's flavour choice at the start and again on every update, so a
 * new choice or a fading cake shows without being announced, and gives it to whichever of sprite
 * and particle system the object has.
 */
#include "scenes/shaping/FlavourTint.h"

#include <algorithm>

#include "engine/render/ParticleSystem.h"
#include "flow/Flavours.h"
#include "flow/RunState.h"

namespace scenes {

void FlavourTint::start() {
    apply();
}

void FlavourTint::update() {
    apply();
}

void FlavourTint::apply() {
    engine::Color c = flow::flavourColour(flow::runState().flavourChoice);
    // The shade darkens the colour channels only and leaves alpha alone.
    c.r *= shade;
    c.g *= shade;
    c.b *= shade;
    if (const engine::SpriteRenderer* f = follow.get())
        c.a = std::clamp(f->color.a, 0.0f, 1.0f);
    if (auto* own = object().get<engine::SpriteRenderer>())
        own->color = c;
    if (auto* ps = object().get<engine::ParticleSystem>())
        ps->setStartColor(c);
}

void FlavourTint::bind(engine::Binder<FlavourTint>& b) {
    b.field("follow", &FlavourTint::follow);
    b.field("shade", &FlavourTint::shade);
}

}  // namespace scenes
