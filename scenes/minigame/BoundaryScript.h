// The walls around the play area: a projectile that meets them is a miss. It
// goes back to the pile at once, the score bar loses a quarter (never below
// empty) and the child chooses the next projectile. A shot that is still
// flying after `lostAfter` seconds, or that has left the screen, is a miss
// too, so no projectile is ever lost.
#pragma once

#include <vector>

#include "engine/content/Fields.h"
#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"

namespace scenes {

class boundaryScript : public engine::Behaviour {
  public:
    std::vector<engine::ObjRef> throwObjects;    ///< the projectiles
    std::vector<engine::Vec3> startingPosition;  ///< their places in the pile, filled at start
    engine::ObjRef barFillImage;                 ///< the score bar's fill
    /// Game seconds after its release at which a shot that met nothing counts as a miss.
    float lostAfter = 4;
    /// World units past the screen's edge at which a shot counts as gone.
    float offScreenMargin = 1;

    void start() override;
    void update() override;
    void onContactBegin(engine::GameObject& other) override;

    static void bind(engine::Binder<boundaryScript>& b);

  private:
    void miss(int i);
    bool isLost(const engine::GameObject& projectile, float flightTime) const;
};

}  // namespace scenes
