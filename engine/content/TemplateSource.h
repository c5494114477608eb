// What an object was built from: kept on templates (and their copies) so
// SceneLoader::instantiate can build another copy from the authored entry.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/Component.h"

namespace engine {

class TemplateSource : public Component {
  public:
    /// The entry with its prefabs built out (shares the scene's parsed document).
    std::shared_ptr<const nlohmann::json> entry;
    std::string file;
    bool ui = false;
};

}  // namespace engine
