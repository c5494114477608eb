// The slingshot mini game's controller, on the main camera: the child drags a
// projectile from the pile into the slingshot's cradle, which loads it (a
// half-second turn and move), hands it to its `sling` and switches this
// controller off until the shot has been counted. The target and the
// boundary switch it on again.
#pragma once

#include <vector>

#include "engine/content/Fields.h"
#include "engine/render/LineRenderer.h"
#include "flow/SceneController.h"

namespace scenes {

class MiniGameScript : public flow::SceneController {
  public:
    std::vector<engine::ObjRef> throwObjects;  ///< the projectiles, with unique names
    engine::ObjRef point;                      ///< the cradle: drop target and loading place
    engine::Ref<engine::LineRenderer> slingFront, slingBack;  ///< the loaded band's halves
    engine::ObjRef rubber;                                    ///< the idle band
    bool doOnce = false;                                      ///< the start-up unlock has happened

    /// The scene's controller, or null (the target and the boundary switch it on).
    static MiniGameScript* inScene();

    void start() override;
    void update() override;
    void OnTouchBegin() override;
    void OnTouchMoved() override;
    void OnTouchEnded() override;

    static void bind(engine::Binder<MiniGameScript>& b);

  private:
    /// The carried projectile reached the cradle.
    void load(engine::GameObject& projectile);
    /// The load move is over: the projectile is in the slingshot.
    void loaded(engine::GameObject& projectile);
};

}  // namespace scenes
