// A sprite: a named picture with its size in world units. Owned by the asset cache.
#pragma once

#include <cstdint>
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
    /// Pixels in from every edge after which the decoded picture is wholly
    /// opaque: 0 when all of it is, -1 when it lets things through anywhere
    /// else (known once it is decoded).
    int opaqueInset = -1;
    /// A small picture of one colour throughout (a dimming layer), known once
    /// decoded: drawn as a filled rectangle, which covers its whole rectangle
    /// where a stretched tiny texture can fall a pixel row short.
    bool plain = false;
    std::uint32_t plainArgb = 0;
    int pixelWidth = 0, pixelHeight = 0;
    /// The texture's own size when it was decoded smaller than the picture
    /// (for a screen showing fewer pixels a unit); 0 when it is full size.
    /// Sizes, hit tests and crops stay in picture pixels.
    int textureWidth = 0, textureHeight = 0;
    float pixelsPerUnit = 128;
    float width() const { return pixelWidth / pixelsPerUnit; }
    float height() const { return pixelHeight / pixelsPerUnit; }
};

}  // namespace engine
