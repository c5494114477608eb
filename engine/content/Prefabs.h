// Prefabs: an object entry naming "prefab": "chef" is replaced by
// content/prefabs/chef.json with the entry's own keys applied on top (see
// docs/scene-format.md, Prefabs). Works on the JSON, before anything is built.
#pragma once

#include <string>
#include <vector>

#include "engine/content/ContentReader.h"

namespace engine {
class Assets;
}

namespace engine::content {

/// Sections whose keys merge one by one when an entry applies to a prefab.
bool isComponentSection(const std::string& key);
/// The long form of a section written short ("sprite": "chef/body" ->
/// {"image": "chef/body"}); anything else is returned unchanged.
Json longForm(const std::string& key, const Json& value);

class PrefabExpander {
  public:
    PrefabExpander(Assets& assets, std::string file) : assets_(assets), file_(std::move(file)) {}

    /// The entry with every prefab in it (its own and its children's) built
    /// out. `path` is the entry's object path for messages ("Parent/[2]" when
    /// it has no name yet).
    Json expand(const Json& entry, const std::string& path);

  private:
    Json expandPrefab(const Json& entry, const std::string& path);
    Json expandChildren(Json entry, const std::string& path);
    const Json& prefabDocument(const std::string& name, const Where& w);

    Assets& assets_;
    std::string file_;
    std::vector<std::string> stack_;  ///< prefabs being expanded (a prefab may not hold itself)
    std::vector<std::pair<std::string, Json>> cache_;
};

}  // namespace engine::content
