// The world part of a frame: every visible sprite, line and particle effect,
// sorted by sorting layer, then sorting order, then scene order, and drawn
// through the camera. The lists are kept between frames, so drawing
// allocates nothing once they have grown to the scene's size.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/ScreenView.h"
#include "engine/render/SpriteCut.h"

struct SDL_Vertex;

namespace engine {

class Assets;
class DrawList;
class GameObject;
class LineRenderer;
class ParticleSystem;
class SpriteRenderer;
struct Sprite;

class WorldPass {
  public:
    /// Collects and sorts what the objects draw (scene order given by `objects`).
    void collect(const std::vector<GameObject*>& objects);
    void draw(DrawList& out, const ScreenView& view, Assets& assets);
    /// True when the first thing drawn is an opaque picture, unturned and at
    /// full strength, that covers the whole w x h screen (a scene's backdrop):
    /// nothing under it can show, so the frame need not be cleared first.
    bool startsWithOpaqueCover(const ScreenView& view, int w, int h, Assets& assets);
    /// Items of the last collection, in drawing order (tests read it).
    std::size_t itemCount() const { return items_.size(); }
    /// Lets go of the cut copies of sprites (before the renderer goes).
    void releaseTextures() { cuts_.clear(); }

  private:
    enum class Kind : std::uint8_t { Sprite, Line, Particles };
    struct Item {
        int layer;
        int order;
        std::uint32_t sceneIndex;
        Kind kind;
        const void* component;
    };
    void drawItems(DrawList& out, const ScreenView& view, Assets& assets);
    void drawSprite(DrawList& out, const ScreenView& view, const SpriteRenderer& s, Assets& assets);
    /// A sprite drawn in part (its fill below 1): texture and quad cropped alike.
    void drawFilled(DrawList& out, const ScreenView& view, const SpriteRenderer& s,
                    const Affine& matrix, const Sprite& sprite, Color c, Assets& assets);
    void drawLine(DrawList& out, const ScreenView& view, const LineRenderer& l);
    void drawParticles(DrawList& out, const ScreenView& view, const ParticleSystem& p,
                       Assets& assets);

    std::vector<Item> items_;
    std::vector<PlacedMask> masks_;
    SpriteCuts cuts_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
