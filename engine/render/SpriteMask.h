// An erase shape: where its sprite is opaque, the sprites cut by its group
// are not drawn (a bite taken out of a cake, a hole in a wall). The mask
// itself draws nothing. It sits where its object is drawn, at the size of
// its sprite, and follows moves, turns and scales like a sprite would.
//
//     "Bite": {"mask": {"shape": "final/bite", "group": "cake"}}
//     "Cake": {"sprite": {"image": "final/cake", "cutBy": "cake"}}
#pragma once

#include <string>

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

namespace engine {

class SpriteMask : public Component {
  public:
    /// The erase shape: its alpha says how much is taken away (0 none, 1 all).
    const Sprite* shape = nullptr;
    /// The sprites it cuts are those whose `cutBy` names this group.
    std::string group;
    bool enabled = true;
};

}  // namespace engine
