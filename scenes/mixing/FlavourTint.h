// Tints its object's sprite in the chosen flavour's colour when the scene
// starts: the liquid in the flavour bottle as the flavour scene showed it,
// or the smooth batter in the batter colour of that flavour.
#pragma once

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

namespace scenes {

class FlavourTint : public engine::Behaviour {
  public:
    /// The batter colour instead of the liquid's.
    bool batter = false;

    void start() override;

    static void bind(engine::Binder<FlavourTint>& b);
};

}  // namespace scenes
