// A sound clip loaded from content. Owned by the asset cache.
#pragma once

#include <string>

struct Mix_Chunk;

namespace engine {

struct AudioClip {
    std::string name;
    Mix_Chunk* chunk = nullptr;  ///< null when the game runs silent
    float length = 0;            ///< seconds
};

}  // namespace engine
