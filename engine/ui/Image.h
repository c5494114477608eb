// A UI picture with a colour, a fill fraction and a touch-catching switch.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace engine {

enum class FillMethod { None, Horizontal, Vertical, Radial };

class Image : public Component {
  public:
    const Sprite* sprite = nullptr;  ///< null draws a plain rectangle of the colour
    Color color;
    float fillAmount = 1;  ///< 0..1
    FillMethod fillMethod = FillMethod::None;
    bool raycastTarget = true;  ///< catches touches
    bool enabled = true;
    bool preserveAspect = false;

    void setFill(float f) { fillAmount = f < 0 ? 0 : (f > 1 ? 1 : f); }
};

}  // namespace engine
