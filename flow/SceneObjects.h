// Small operations on scene objects that the scenes and the front end share:
// where the pointer is in the world, whether a collider is under it, an
// object's animation switch, and hiding a row of buttons for a while.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Collider2D;
}

namespace flow {

/// The pointer's screen position in world units, through the main camera; z = 0.
engine::Vec3 pointerWorldPosition();

/// The object's 2D collider while it takes part in hit tests (the object
/// active in the hierarchy, the collider enabled), or null.
const engine::Collider2D* liveCollider(const engine::GameObject& object);
/// True when the bounds of the object's live collider contain the point
/// (edges included); false for null.
bool colliderContains(const engine::GameObject* object, engine::Vec3 point);

/// Switches the object's own animator on or off; nothing for null or without one.
void setAnimatorEnabled(engine::GameObject* object, bool on);

/// Hides every object of the list; the indices of those that were hidden
/// already are added to `alreadyHidden`, so that showAllBut leaves them so.
void hideAll(const std::vector<engine::ObjRef>& objects, std::vector<int>& alreadyHidden);
/// Shows every object of the list except those whose index is in `alreadyHidden`.
void showAllBut(const std::vector<engine::ObjRef>& objects, const std::vector<int>& alreadyHidden);

}  // namespace flow
