// Sprites drawn with holes: a sprite renderer whose `cutBy` names a group of
// sprite masks is drawn through a copy of its picture with the masks' shapes
// taken out of its alpha. The copy is made on the CPU, so every SDL renderer
// (the software one of headless runs included) shows the same holes, and it
// is made again only when the sprite or a mask over it changes place, size
// or picture: a still cake with ten bites costs one plain texture a frame.
#pragma once

#include <SDL_rect.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class Assets;
class SpriteRenderer;

/// A mask as the world pass found it this frame.
struct PlacedMask {
    const std::string* group;
    const Sprite* shape;
    Affine matrix;  ///< mask drawing space (centred on its object) -> world
};

/// Takes a mask out of a picture: each pixel's alpha is multiplied by one
/// minus the mask's alpha at that point. `toMask` maps a picture pixel's
/// coordinates (its centre at x + 0.5, y + 0.5) to the mask's pixel
/// coordinates. Both surfaces are 32-bit ARGB; the mask is sampled smoothly.
/// Answers the rectangle of picture pixels the mask may have changed.
SDL_Rect cutOut(SDL_Surface& picture, const SDL_Surface& mask, const Affine& toMask);

class SpriteCuts {
  public:
    SpriteCuts() = default;
    SpriteCuts(const SpriteCuts&) = delete;
    SpriteCuts& operator=(const SpriteCuts&) = delete;
    ~SpriteCuts() { clear(); }

    /// The picture of `sprite` as `s` draws it through `matrix` with every
    /// mask of its group over it taken out; null when no mask touches it
    /// (draw the plain picture then).
    SDL_Texture* texture(SDL_Renderer* r, const SpriteRenderer& s, const Sprite& sprite,
                         const Affine& matrix, const std::vector<PlacedMask>& masks,
                         Assets& assets);
    /// Decodes the whole picture of a sprite that masks may cut, at the
    /// screen's scale and at most one a frame, before its first cut needs it:
    /// a cut works on the picture's pixels, and decoding them in the frame of the first bite would
    /// cost that frame several milliseconds a picture.
    void prepare(const Sprite& sprite, Assets& assets);
    /// Lets go of the copies no sprite asked for since the last call.
    void endFrame();
    /// Lets go of every copy (before the renderer goes).
    void clear();
    std::size_t size() const { return entries_.size(); }

  private:
    /// Everything a copy is made from: the picture, its flips and each mask
    /// over it with its place relative to the picture.
    struct Signature {
        struct Piece {
            const Sprite* shape;
            Affine toShape;  ///< picture drawing space -> mask drawing space
        };
        const Sprite* sprite = nullptr;
        bool flipX = false, flipY = false;
        float scale = 1;  ///< of the picture's pixels the copy is cut from
        std::vector<Piece> pieces;
        bool operator==(const Signature& o) const;
        /// `o` is this with `morePieces` more masks laid over, last.
        bool sameWith(const Signature& o, std::size_t morePieces) const;
    };
    struct Entry {
        Signature signature;
        SDL_Texture* texture = nullptr;
        bool used = false;
    };
    std::unordered_map<const SpriteRenderer*, Entry> entries_;
    Signature wanted_;  ///< reused
    bool preparedThisFrame_ = false;
};

}  // namespace engine
