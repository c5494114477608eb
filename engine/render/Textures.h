// Textures for every picture, made and destroyed in one place, and what is
// worth knowing about their pixels and the renderer that draws them.
#pragma once

#include <SDL.h>

#include <cstdint>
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

/// Destroys a texture, counted: a texture made later may take a destroyed
/// one's address, so a frame can only be taken for the same as one drawn
/// before while no texture has gone or changed since.
void destroyTexture(SDL_Texture* texture);
/// Counts a change to the pixels of a texture that may have been drawn.
void textureChanged();
/// Textures destroyed or changed so far.
std::uint64_t textureChanges();

}  // namespace engine
