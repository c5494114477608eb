// The pictures a scene file may show: every string in it, in the prefabs it
// names and in the animation clips and particle effects it plays, that names
// a sprite. Hidden objects count too (a pop-up is shown later in the same
// scene), so a scene whose pictures are decoded ahead never decodes one in a
// frame that shows it.
#pragma once

#include <set>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class Assets;

std::set<std::string> scenePictures(const nlohmann::json& scene, Assets& assets);

}  // namespace engine
