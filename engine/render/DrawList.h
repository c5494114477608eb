// A frame's drawing, written down before any of it reaches the renderer.
// Each call keeps what SDL would draw with (the texture's tint, blending and
// scaling as they stand at the call), so the list can be sent on later
// exactly as if it had been drawn at once, or compared with the last frame's:
// a frame that would draw what the screen already shows (a pop-up waiting
// for a tap, a paused game) is not drawn again.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

/// How one copy may differ from its texture's own blending and scaling,
/// which stay as they are for every other copy.
struct DrawStyle {
    bool opaque = false;   ///< copied, not blended
    bool nearest = false;  ///< scaled by the nearest pixel
};

class DrawList {
  public:
    /// Starts a new frame for this renderer and output size.
    void begin(SDL_Renderer* renderer, int w, int h);
    SDL_Renderer* renderer() const { return renderer_; }

    /// The whole target in one colour.
    void clear(SDL_Color colour);
    /// A blended rectangle in one colour; the whole target for null.
    void fill(SDL_Color colour, const SDL_FRect* dst);
    /// A texture (or the `src` part of it) over `dst`, turned clockwise by
    /// `degrees` about its centre and flipped.
    void copy(SDL_Texture* t, const SDL_Rect* src, const SDL_FRect& dst, double degrees = 0,
              SDL_RendererFlip flip = SDL_FLIP_NONE, DrawStyle style = {});
    /// Triangles, coloured by their vertices and textured by `t` (or none).
    void geometry(SDL_Texture* t, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                  int indexCount);

    /// Sends the frame to the renderer, in order; every texture keeps its own
    /// blending and scaling afterwards.
    void submit() const;
    /// The same drawing, for the same renderer and size.
    bool sameAs(const DrawList& other) const;

  private:
    enum class Op : std::uint8_t { Clear, Fill, Copy, Geometry };
    /// A texture as drawn by one call: its tint as it stood then, and the
    /// blending and scaling the call draws with.
    struct TextureState {
        SDL_Texture* texture = nullptr;
        Uint8 r = 255, g = 255, b = 255, a = 255;
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        SDL_ScaleMode scale = SDL_ScaleModeLinear;
        bool operator==(const TextureState&) const = default;
    };
    struct Command {
        Op op;
        bool whole = false;      ///< Fill: the whole target
        bool hasSource = false;  ///< Copy: a part of the texture
        bool opaque = false;     ///< Copy: not blended
        SDL_Color colour{};      ///< Clear, Fill
        SDL_FRect dst{};         ///< Fill, Copy
        SDL_Rect src{};          ///< Copy
        double degrees = 0;      ///< Copy
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        TextureState texture;                                                  ///< Copy, Geometry
        int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;  ///< Geometry
        bool operator==(const Command& o) const;
    };
    TextureState stateOf(SDL_Texture* t) const;
    /// Sets the texture up for one call; the scaling it had is kept in
    /// `changed` when that call needs another.
    void apply(const TextureState& s,
               std::vector<std::pair<SDL_Texture*, SDL_ScaleMode>>& changed) const;

    SDL_Renderer* renderer_ = nullptr;
    bool software_ = false;
    int w_ = 0, h_ = 0;
    std::vector<Command> commands_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
