// A sprite: a named picture with its size in world units. Owned by the asset cache.
#pragma once

#include <string>

struct SDL_Texture;

namespace engine {

struct Sprite {
    std::string name;
    SDL_Texture* texture = nullptr;  ///< null in runs without a renderer
    int pixelWidth = 0, pixelHeight = 0;
    float pixelsPerUnit = 128;
    float width() const { return pixelWidth / pixelsPerUnit; }
    float height() const { return pixelHeight / pixelsPerUnit; }
};

}  // namespace engine
