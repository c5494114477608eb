/*
 * Gathers the animators of a cart and of its direct children anew on each call, then switches them
 * all or starts a named state on them. A null cart is ignored.
 */
#include "scenes/market/Animators.h"

#include <vector>

#include "engine/render/Animator.h"

namespace scenes::market {
namespace {

std::vector<engine::Animator*> wheelAnimators(engine::GameObject& cart) {
    std::vector<engine::Animator*> out = cart.getAll<engine::Animator>();
    for (engine::GameObject* child : cart.children())
        for (engine::Animator* a : child->getAll<engine::Animator>())
            out.push_back(a);
    return out;
}

}  // namespace

void setCartAnimatorEnabled(engine::GameObject* cart, bool on) {
    if (!cart)
        return;
    for (engine::Animator* a : wheelAnimators(*cart))
        a->enabled = on;
}

void playCartState(engine::GameObject* cart, const std::string& state) {
    if (!cart)
        return;
    for (engine::Animator* a : wheelAnimators(*cart)) {
        // An animator without this state is skipped and keeps both its present state and its
        // enabled flag.
        if (a->states.count(state) == 0)
            continue;
        a->play(state);
        a->enabled = true;
    }
}

}  // namespace scenes::market
