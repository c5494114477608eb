// Where a pointer command touches the screen. A target is
//   [x, y]                a world position, through the main camera;
//   {"screen": [px, py]}  a screen position in pixels, origin top left;
//   "path"                a scene object (Paths.h): the centre of its 2D
//                         collider bounds, else of its sprite's drawn bounds,
//                         else its world position; a UI element's screen
//                         rectangle centre.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace engine {
class Engine;
class GameObject;
class Camera;
}  // namespace engine

namespace engine::automation {

/// The screen point of a target; nothing, and the reason, when it names no place.
std::optional<Vec2> targetToScreen(Engine& engine, const nlohmann::json& target,
                                   std::string* error);

/// The screen point a touch on this object aims at.
Vec2 objectScreenPoint(const GameObject& obj, const Camera& camera);

}  // namespace engine::automation
