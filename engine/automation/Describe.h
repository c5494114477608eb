// A scene object as the automation protocol describes it: one JSON object of
// fixed members (id, name, tag, active, activeSelf, position, localPosition,
// rotation, scale, screen, bounds, spriteBounds, sprite, color, layer, order,
// parent, children, animator, animatorState, playing, interactable,
// raycastTarget, text, fill, colliderEnabled, bindings, behaviours).
// Members the object lacks are null. World objects are in world units; a UI
// element's position is relative to the canvas centre and its local position
// to its parent, in canvas units; "screen" is always pixels.
#pragma once

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Camera;
}  // namespace engine

namespace engine::automation {

using Json = nlohmann::json;

/// Every member of the description, in its fixed order.
Json describe(const GameObject& obj, const Camera& camera);
/// One member; nothing when `name` is not a member of the description.
std::optional<Json> describeMember(const GameObject& obj, std::string_view name,
                                   const Camera& camera);

Json toJson(Vec2 v);  ///< [x, y]
Json toJson(Vec3 v);  ///< [x, y, z]
Json toJson(Color c);
Json toJson(const Rect& r);  ///< [minx, miny, maxx, maxy]

}  // namespace engine::automation
