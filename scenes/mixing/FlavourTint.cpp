/*
 * Sets the sprite's colour once at start from the flavour stored in the run state, so a later
 * change of choice does not recolour it.
 */
#include "scenes/mixing/FlavourTint.h"

#include "engine/render/SpriteRenderer.h"
#include "flow/Flavours.h"
#include "flow/RunState.h"
#include "scenes/mixing/MixingParts.h"

namespace scenes {

void FlavourTint::start() {
    const int choice = flow::runState().flavourChoice;
    if (auto* r = object().get<engine::SpriteRenderer>())
        r->color = batter ? flow::flavourColour(choice) : mixing::streamColour(choice);
}

void FlavourTint::bind(engine::Binder<FlavourTint>& b) {
    b.field("batter", &FlavourTint::batter);
}

}  // namespace scenes
