// Switching the walk animations of the market's cart (the character's own
// animator is switched with flow::setAnimatorEnabled). The cart's "animation
// controller" is the animators of the cart object and of its direct children
// (the wheels); goods and bags in the cart sit deeper, below the cart places,
// so they never take the wheels' states.
#pragma once

#include <string>

#include "engine/scene/GameObject.h"

namespace scenes::market {

/// Switches every wheel animator of the cart on or off.
void setCartAnimatorEnabled(engine::GameObject* cart, bool on);
/// Plays the state on every wheel animator that knows it, and switches them on.
void playCartState(engine::GameObject* cart, const std::string& state);

}  // namespace scenes::market
