// The flavour scene's hints: before the first choice a tapping hand hops
// from bottle to bottle; a pressed bottle gives a little bounce, the glow
// moves behind it to show what is chosen, and an arrow points at the next
// button. Bound to the bottle buttons beside the flavour choice itself.
#pragma once

#include <vector>

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

namespace scenes {

class FlavourHints : public engine::Behaviour {
  public:
    engine::ObjRef hand;   ///< points up; placed below a bottle
    engine::ObjRef glow;   ///< shown behind the chosen bottle
    engine::ObjRef arrow;  ///< authored above the next button
    /// World objects standing at the bottles (their effects), by bottle number.
    std::vector<engine::ObjRef> spots;
    /// The bottle buttons, by bottle number.
    std::vector<engine::ObjRef> bottles;
    /// How far below a bottle's spot the hand's centre sits.
    float handBelow = 2.3f;
    /// Seconds the hand stays at one bottle before it hops on.
    float hopSeconds = 1.6f;

    void start() override;
    void update() override;

    /// A bottle was pressed.
    void bottleChosen(int i);

    static void bind(engine::Binder<FlavourHints>& b);

  private:
    void placeHand();

    bool chosen = false;
    int handAt = 0;
    float handTime = 0;
};

}  // namespace scenes
