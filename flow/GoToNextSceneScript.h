// The next button: a press (or the `GoToNextScene` binding) waits 0.8 s of
// game time, starts the scene's fader closing, waits the fader's speed in
// real seconds, then asks the loading screen for `sceneNumber`.
#pragma once

#include <memory>

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

namespace flow {

class GoToNextSceneScript : public engine::Behaviour {
  public:
    int sceneNumber = 0;  ///< the scene this button requests

    /// Registers the press listener on the button of this object.
    void start() override;
    /// Starts the next-button routine (each press starts its own).
    void GoToNextScene();

    /// A next button of the scene was pressed: the game is on its way out of
    /// it, and nothing may stop time or hold the way out shut meanwhile.
    static bool sceneIsBeingLeft();

    static void bind(engine::Binder<GoToNextSceneScript>& b);

  private:
    engine::Routine nextSceneRoutine();
    bool pressed_ = false;
    /// The listener on the button checks this, so a removed behaviour is never called.
    std::shared_ptr<GoToNextSceneScript*> self_ = std::make_shared<GoToNextSceneScript*>(this);
};

}  // namespace flow
