// Draws a sprite at its object's transform, sorted by layer then order.
#pragma once

#include <string>

#include "engine/core/Math.h"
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

    /// Drawn bounds in world units (axis-aligned box around the drawn sprite).
    Rect bounds() const;
};

}  // namespace engine
