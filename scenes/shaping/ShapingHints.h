// The shaping scene's hints for a child who cannot read: a tapping hand under
// what to pick up next (the cake in the tin, the knife, the doll), the
// controller's target indicator kept over the spot the carried item goes to,
// and an arrow at the next button once it is out. The hand comes only after
// the child has waited a moment, and while the scene plays an animation or
// something is carried it is away. It only reads the controller, never
// changes it.
#pragma once

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "scenes/shaping/CakeShapingScript.h"

namespace scenes {

class ShapingHints : public engine::Behaviour {
  public:
    engine::Ref<CakeShapingScript> shaping;
    engine::ObjRef hand;   ///< points up; placed just below what to touch
    engine::ObjRef arrow;  ///< authored above the next button
    /// How far below an item's bottom edge the hand's centre sits.
    float handBelow = 0.6f;
    /// How far above the target's top edge the target indicator sits.
    float indicatorAbove = 0.8f;
    /// Seconds of waiting before the hand shows what to pick up.
    float idleSeconds = 1.2f;

    void update() override;

    static void bind(engine::Binder<ShapingHints>& b);

  private:
    const engine::GameObject* waitingFor_ = nullptr;
    float waited_ = 0;
};

}  // namespace scenes
