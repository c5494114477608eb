// Places a UI element on the canvas. The canvas covers the screen; its safe
// part, the camera's safe area, is 1080 units high and 1080 x aspect wide
// (UiLayout.h). An element
// sits at its anchor point of the parent's rectangle, moved by its object's
// local position (canvas units, y up), with its size scaled by its object's scale.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

constexpr float kCanvasHeight = 1080.0f;

class RectTransform : public Component {
  public:
    Vec2 anchor{0.5f, 0.5f};  ///< 0..1 in the parent's rectangle, (0,0) bottom left
    Vec2 size{100, 100};      ///< canvas units
    bool stretch = false;     ///< fills the parent's rectangle (size is then ignored)
};

}  // namespace engine
