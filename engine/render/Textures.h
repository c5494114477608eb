// Textures for every picture, made in one place, and the software renderer's
// slow path avoided: it turns pictures with nearest scaling, since its smooth
// turning is several times slower.
#pragma once

#include <SDL.h>

#include <optional>

namespace engine {

struct Sprite;

/// A rectangle in the sprite's picture pixels -> the same part of its
/// texture, which may have been decoded smaller.
SDL_Rect textureRect(const Sprite& s, SDL_Rect picture);

/// A blended texture of the surface's pixels; null (with SDL's error) when
/// it cannot be made.
SDL_Texture* makeTexture(SDL_Renderer* renderer, SDL_Surface* surface);

/// How many pixels in from every edge a picture stops letting anything
/// through: 0 for a wholly opaque one, a few for a backdrop whose edges are
/// smoothed, -1 when see-through pixels reach further than an eighth of its
/// size in (a sprite rather than a backdrop). For ARGB8888 surfaces; -1 for
/// other 32-bit layouts.
int seeThroughMargin(SDL_Surface* surface);

/// The same measure fed a row at a time (rows of ARGB8888, in any order).
class OpaqueEdges {
  public:
    OpaqueEdges(int w, int h) : w_(w), h_(h) {}
    void addRow(const Uint32* argb, int y);
    int margin() const { return margin_; }

  private:
    int w_, h_;
    int margin_ = 0;
};

/// The surface's one colour (32-bit ARGB) when every pixel of a small
/// picture has it; nothing otherwise.
std::optional<Uint32> plainColour(SDL_Surface* surface);

/// Forgets what was learnt about a renderer that is about to go.
void forgetRenderer(SDL_Renderer* renderer);

/// True for SDL's software renderer (in a window or into memory).
bool drawsInSoftware(SDL_Renderer* renderer);

/// SDL_RenderCopyExF, scaled by the nearest pixel where smooth turning is slow.
int copyTurned(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* src,
               const SDL_FRect* dst, double degrees, SDL_RendererFlip flip);

}  // namespace engine
