// The market's hint for a child who cannot read: a pulsing glow behind the
// next thing to take — the first good still on the list, then a piece of
// fruit the bag on the scale takes, then the full bag waiting for the cart.
// The scene's own indicators show where things go; this shows what to touch.
// It only reads the controller, never changes it.
#pragma once

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "scenes/market/MarketScript.h"

namespace scenes {

class MarketHints : public engine::Behaviour {
  public:
    engine::Ref<MarketScript> market;
    engine::ObjRef glow;

    void update() override;

    static void bind(engine::Binder<MarketHints>& b);

  private:
    /// What the glow shows next, or null when nothing (or the scene is busy).
    engine::GameObject* nextToTake(const MarketScript& m) const;
};

}  // namespace scenes
