// Scenes by name. A load is asynchronous: the request completes at the next
// frame boundary by replacing the active scene (kept objects stay). A request
// for a scene that does not exist logs an error naming it and changes nothing.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/ScenePictures.h"

namespace engine {

class Engine;
class Assets;

/// Every scene file the game has, by the scene name written inside it.
class SceneCatalog {
  public:
    /// Indexes every .json file below `folder` of the assets.
    void scan(Assets& assets, const std::string& folder = "scenes");
    /// Adds a scene from memory (test fixtures).
    void add(const std::string& name, nlohmann::json doc, std::string file = "(memory)");
    bool has(const std::string& name) const { return scenes_.count(name) > 0; }
    /// The parsed scene; nothing (and the reason) when its file cannot be read or parsed.
    std::optional<nlohmann::json> document(const std::string& name, Assets& assets,
                                           std::string* error) const;
    std::string fileOf(const std::string& name) const;
    std::vector<std::string> names() const;

  private:
    struct Entry {
        std::string file;
        std::optional<nlohmann::json> doc;  ///< in-memory scenes
    };
    std::map<std::string, Entry> scenes_;
};

class SceneManager {
  public:
    SceneCatalog& catalog() { return catalog_; }
    /// Starts a replacing load; false (and an error line) for an unknown scene.
    bool loadScene(const std::string& name);
    const std::string& activeScene() const { return active_; }
    bool loadPending() const { return pending_.has_value(); }
    /// Carried out by the engine at the frame boundary. A scene whose content
    /// is refused leaves the active scene running.
    void completePending(Engine& engine);
    /// Loads at once (start-up and tests); false with the reason.
    bool loadNow(Engine& engine, const std::string& name, std::string* error);
    int loadsCompleted() const { return loads_; }

    /// Queues the pictures and sounds of `name` to be decoded over the coming
    /// frames, so that building it decodes no sound and its first frame no
    /// picture (the loading screen asks for the next scene's while its bar
    /// fills). Unknown scenes are ignored.
    void prepareScene(Engine& engine, const std::string& name);
    /// Queues the active scene's pictures that are not decoded yet.
    void prepareActivePictures(Engine& engine);

  private:
    /// The pictures and sounds of the scene file, worked out once per scene.
    const SceneContent& contentOf(Engine& engine, const std::string& name,
                                  const nlohmann::json& doc);
    /// The pictures or the sounds (`kind`) the active scene and the scenes
    /// prepared to come next name.
    std::set<std::string> namedByActiveAndPrepared(std::set<std::string> SceneContent::*kind);
    /// After a change of scene: pictures no longer shown leave memory.
    void releaseUnusedPictures(Engine& engine);
    /// After a change of scene: decoded sounds neither this scene nor one
    /// prepared to come next names leave memory (those sounding stay for now).
    void releaseUnusedSounds(Engine& engine);

    SceneCatalog catalog_;
    std::map<std::string, SceneContent> contents_;
    std::set<std::string> preparedScenes_;  ///< prepared and not shown yet
    std::string active_;
    std::optional<std::string> pending_;
    int loads_ = 0;
};

}  // namespace engine
