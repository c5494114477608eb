// What the mini game's behaviours do to a projectile: find it by name, put it
// back in the pile, freeze it, switch its colliders and its sling. The target
// and the boundary share these, so a hit and a miss put a projectile back the
// same way.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"

namespace scenes {

class sling;

namespace projectiles {

/// Physics layer of a projectile in flight (meets the target and the boundary).
inline constexpr int kFlightLayer = 0;
/// Physics layer of a projectile in the pile or in the slingshot (meets nothing).
inline constexpr int kPileLayer = 8;

/// The index of the first projectile named `name`; -1 when none is.
int indexByName(const std::vector<engine::ObjRef>& list, const std::string& name);
/// Every projectile's position, in list order (the put-back places).
std::vector<engine::Vec3> positionsOf(const std::vector<engine::ObjRef>& list);
/// At its place in the pile, upright.
void putBack(engine::GameObject& projectile, engine::Vec3 place);
/// Rigid-body constraint bits (4 freeze rotation, 7 freeze all).
void setConstraints(engine::GameObject& projectile, int bits);
/// The 2D colliders of every projectile in the list, on or off; `except` keeps its own.
void setColliders(const std::vector<engine::ObjRef>& list, bool on,
                  const engine::GameObject* except = nullptr);
/// The projectile's sling behaviour, or null.
sling* slingOf(const engine::GameObject& projectile);

}  // namespace projectiles
}  // namespace scenes
