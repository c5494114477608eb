// The dress-up scene's hints for a child who cannot read: a tapping hand
// under a rack item of a slot still undressed, a glow on the chef where that
// item goes (also while it is carried), and once the next button is out an
// arrow that points at it. It only reads the controller, never changes it.
#pragma once

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "scenes/dressup/DressingScript.h"

namespace scenes {

class DressingHints : public engine::Behaviour {
  public:
    engine::Ref<DressingScript> dressing;
    engine::ObjRef hand;   ///< points up; placed just below the item to touch
    engine::ObjRef glow;   ///< placed on the chef's slot that takes the item
    engine::ObjRef arrow;  ///< authored above the next button
    /// How far below an item's bottom edge the hand's centre sits.
    float handBelow = 0.6f;

    void update() override;

    static void bind(engine::Binder<DressingHints>& b);

  private:
    /// The rack item the hand shows next, or null when every slot is dressed.
    engine::GameObject* nextItemToShow(const DressingScript& d) const;
};

}  // namespace scenes
