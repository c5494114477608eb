// A sprite: a named picture with its size in world units. Owned by the asset cache.
#pragma once

#include <string>

struct SDL_Texture;

namespace engine {

struct Sprite {
    std::string name;
    /// Null in runs without a renderer, and for a sprite read from a file
    /// until its first draw: ask Assets::texture() rather than reading it.
    SDL_Texture* texture = nullptr;
    /// Set while the picture waits in its file to be decoded (the size is
    /// read from the file's header alone).
    bool pictureDue = false;
    /// Every pixel of the decoded picture is opaque (known once it is decoded).
    bool opaque = false;
    int pixelWidth = 0, pixelHeight = 0;
    float pixelsPerUnit = 128;
    float width() const { return pixelWidth / pixelsPerUnit; }
    float height() const { return pixelHeight / pixelsPerUnit; }
};

}  // namespace engine
