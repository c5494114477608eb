// A UI text drawn with the game's font. The renderer keeps each text's
// picture (per text and pixel size) and tints it when drawing, so a label
// that does not change, or only fades or recolours, is rendered once.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

enum class TextAlign { Left, Center, Right };

class Text : public Component {
  public:
    std::string text;
    float fontSize = 48;  ///< canvas units
    Color color{0.29f, 0.18f, 0.24f, 1};
    TextAlign align = TextAlign::Center;
    std::string font = "fonts/main";
    bool enabled = true;
};

}  // namespace engine
