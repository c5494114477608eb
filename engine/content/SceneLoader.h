// Builds scene objects from a scene document (format: docs/scene-format.md).
// Everything is checked: a missing sprite, clip, object or field, or a value
// of the wrong type, raises ContentError naming the file, object and field.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/Fields.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

namespace engine {

class Engine;

class SceneLoader {
  public:
    /// Creates the scene's objects beside whatever exists (new scene generation)
    /// and binds every behaviour field. On ContentError nothing it made is left.
    /// Returns the created roots; awake is not yet called.
    static std::vector<GameObject*> build(Engine& engine, const nlohmann::json& doc,
                                          const std::string& file);
    /// Applies the scene's camera settings (half height, background, aspect).
    static void applyCamera(Engine& engine, const nlohmann::json& doc);
    /// The camera the scene asks for (the defaults where it says nothing).
    static Camera cameraOf(const nlohmann::json& doc);
    /// Applies the scene's physics settings (gravity, layers that ignore each
    /// other); a scene that says nothing gets the defaults, every layer meeting.
    static void applyPhysics(Engine& engine, const nlohmann::json& doc);
    /// Copies a template object (its authored description) as a new live object.
    static GameObject* instantiate(Engine& engine, const GameObject& templ, GameObject* parent);
    /// Builds a UI element from a content file of its own ("prefabs/back_to_menu.json":
    /// one UI entry) into the running scene, on top of its canvas, and awakes it.
    /// Null, with an error line, when the file is missing or wrong.
    static GameObject* buildUi(Engine& engine, const std::string& file);
};

}  // namespace engine
