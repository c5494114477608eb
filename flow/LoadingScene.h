// The loading screen between any two scenes. `LoadScene` remembers the
// requested scene number and replaces the current scene with the loading
// scene; there the bar fills at a fixed rate with its percentage text, and
// once it is full the banner is hidden, a full-screen advertisement is shown
// when `GameManager::showAds` asks for one, the fader starts closing and the
// requested scene is loaded by name.
#pragma once

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/RunState.h"

namespace flow {

class LoadingScene : public engine::Behaviour {
  public:
    engine::Ref<engine::Image> LoadingBar;  ///< drawn with its fill fraction 0..1
    float LoadingTime = 0.3f;               ///< fill per game second (set at start)
    bool barFilled = false;                 ///< the end-of-bar actions have run
    engine::Ref<engine::Text> percentageText;
    engine::ObjRef numText;           ///< shown when no advertisement follows
    engine::ObjRef adsText;           ///< shown when an advertisement follows
    bool interstitialLoaded = false;  ///< the 20 % point has been handled

    /// Remembers `sceneNumber` and starts replacing the current scene with the loading scene.
    static void LoadScene(int sceneNumber);
    /// Starts loading the scene of the pending scene number (the main menu, with
    /// an error line, for a number outside 0..11).
    void goToNextScene();

    void start() override;
    void update() override;

    static void bind(engine::Binder<LoadingScene>& b);

  private:
    /// The pending scene number; static, so it outlives every scene.
    static inline int& SceneNumber = runState().pendingScene;

    void onBarFull();
    void showPercentage(float fill);
};

}  // namespace flow
