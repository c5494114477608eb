// Draws a sprite at its object's transform, sorted by layer then order.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace engine {

/// How an animator changes the drawing of an object (never its transform).
struct VisualOffset {
    Vec2 offset;                    ///< world units
    Vec2 scale{1, 1};               ///< factors
    float tilt = 0;                 ///< degrees
    float alpha = 1;                ///< factor
    const Sprite* frame = nullptr;  ///< replaces the sprite while set
};

/// The edge a partly filled sprite keeps: a fill from the bottom rises like
/// batter in a tin, one from the top falls away like batter poured out.
enum class FillFrom { Bottom, Top, Left, Right };

/// The part of a sprite that a fill shows: its centre and size in the
/// sprite's own drawing space (world units before the transform) and the
/// source rectangle in texture pixels. `fraction` is the shown share after
/// rounding to whole pixel rows or columns, so the picture is never stretched.
struct FilledPart {
    Vec2 center;
    Vec2 size;
    int srcX = 0, srcY = 0, srcW = 0, srcH = 0;
    float fraction = 1;
};

class SpriteRenderer : public Component {
  public:
    const Sprite* sprite = nullptr;
    Color color;
    std::string sortingLayer = "Default";
    int sortingOrder = 0;
    bool enabled = true;
    bool flipX = false, flipY = false;
    /// Share of the sprite drawn, 0..1, cropped from the `fillFrom` edge
    /// (1 draws it whole; 0 draws nothing). Tween it with tween::fillSprite.
    float fill = 1;
    FillFrom fillFrom = FillFrom::Bottom;

    void setFill(float f) { fill = f < 0 ? 0 : (f > 1 ? 1 : f); }
    /// The shown part of `s` at the current fill (flips respected).
    FilledPart filledPart(const Sprite& s) const;
    /// A sprite mask group: where a mask of that group lies over this sprite,
    /// the sprite is not drawn (engine/render/SpriteMask.h). Empty: uncut.
    std::string cutBy;

    /// Drawn bounds in world units: the axis-aligned box around the sprite as
    /// drawn (transform, rotation, fill and the animators' visual offsets included).
    Rect bounds() const;

    LayerIndexCache layerIndex;  ///< the renderer's cached index of sortingLayer
};

}  // namespace engine
