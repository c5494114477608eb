// A sound clip loaded from content. Owned by the asset cache.
#pragma once

#include <string>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

struct AudioClip {
    std::string name;
    Mix_Chunk* chunk = nullptr;  ///< null when the game runs silent
    float length = 0;            ///< seconds
    /// Clips under "music/" play from their file as they sound, not decoded
    /// whole (a long tune would hold megabytes): null when silent.
    Mix_Music* stream = nullptr;
};

/// Whether a clip of this name is played from its file as it sounds.
inline bool streamedClip(const std::string& name) {
    return name.rfind("music/", 0) == 0;
}

}  // namespace engine
