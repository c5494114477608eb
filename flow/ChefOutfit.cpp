/*
 * Puts the sprites for the run's dress-up choices on the chef's slot children, once at start and
 * again whenever wear is called.
 */
#include "flow/ChefOutfit.h"

#include <string>

#include "engine/render/SpriteRenderer.h"
#include "flow/RunState.h"

namespace flow {
namespace {

void dress(engine::GameObject& chef, const char* slot,
           const std::vector<const engine::Sprite*>& pictures, int choice) {
    // With three pictures, choices 0 to 2 are used; -1, 3 or a null entry leaves the slot's sprite
    // as it is.
    if (choice < 0 || choice >= static_cast<int>(pictures.size()) || !pictures[choice])
        return;
    engine::GameObject* part = chef.findChild(slot);
    // A missing child or renderer is skipped too.
    if (auto* r = part ? part->get<engine::SpriteRenderer>() : nullptr)
        r->sprite = pictures[static_cast<std::size_t>(choice)];
}

}  // namespace

void ChefOutfit::start() {
    wear();
}

void ChefOutfit::wear() {
    const DressUpChoices& chosen = runState().dressUp;
    dress(object(), "Hat", hats, chosen.hatNum);
    dress(object(), "Shirt", shirts, chosen.shirtNum);
    dress(object(), "Apron", aprons, chosen.apronNum);
    dress(object(), "Shoes", shoes, chosen.shoesNum);
}

void ChefOutfit::bind(engine::Binder<ChefOutfit>& b) {
    b.field("hats", &ChefOutfit::hats);
    b.field("shirts", &ChefOutfit::shirts);
    b.field("aprons", &ChefOutfit::aprons);
    b.field("shoes", &ChefOutfit::shoes);
}

}  // namespace flow
