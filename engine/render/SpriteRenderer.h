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

class SpriteRenderer : public Component {
  public:
    const Sprite* sprite = nullptr;
    Color color;
    std::string sortingLayer = "Default";
    int sortingOrder = 0;
    bool enabled = true;
    bool flipX = false, flipY = false;
    /// A sprite mask group: where a mask of that group lies over this sprite,
    /// the sprite is not drawn (engine/render/SpriteMask.h). Empty: uncut.
    std::string cutBy;

    /// Drawn bounds in world units: the axis-aligned box around the sprite as
    /// drawn (transform, rotation and the animators' visual offsets included).
    Rect bounds() const;

    LayerIndexCache layerIndex;  ///< the renderer's cached index of sortingLayer
};

}  // namespace engine
