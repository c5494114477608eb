// The pictures a scene file may show and the sounds it may play: every string
// in it, in the prefabs it names and in the animation clips and particle
// effects it plays, that names a sprite or a clip. Hidden objects count too
// (a pop-up is shown later in the same scene), so a scene whose content is
// decoded ahead never decodes a picture in a frame that shows it, nor a
// sound while it is being built.
#pragma once

#include <set>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class Assets;

struct SceneContent {
    std::set<std::string> pictures;
    std::set<std::string> clips;
};

SceneContent sceneContent(const nlohmann::json& scene, Assets& assets);

}  // namespace engine
