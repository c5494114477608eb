/*
 * Connects the flow code to the engine: behaviour classes are registered under string names, then
 * the back key and this flow's scene players are installed. Last, the engine's autoplay hooks are
 * pointed at the flow's own functions.
 */
#include "flow/FlowBehaviours.h"

#include "engine/automation/Autoplay.h"
#include "engine/content/Fields.h"
#include "flow/BackKey.h"
#include "flow/ChefOutfit.h"
#include "flow/FlavourTint.h"
#include "flow/GameManager.h"
#include "flow/GoToNextSceneScript.h"
#include "flow/GoToSceneScript.h"
#include "flow/Hints.h"
#include "flow/LoadingScene.h"
#include "flow/ScreenFader.h"
#include "flow/SoundManager.h"
#include "flow/autoplay/Autoplay.h"
#include "flow/autoplay/LoadingScenePlayer.h"

namespace flow {

void registerFlowBehaviours(engine::BehaviourRegistry& registry) {
    // The automation protocol addresses values through this name, as in `GameManager.showAds`, so
    // renaming it breaks scripts that use it.
    registry.add<GameManager>("GameManager");
    registry.add<LoadingScene>("LoadingScene");
    registry.add<GoToNextSceneScript>("GoToNextSceneScript");
    registry.add<SoundManager>("SoundManager");
    registry.add<ScreenFader>("ScreenFader");
    registry.add<GoToSceneScript>("GoToSceneScript");
    registry.add<Hints>("Hints");
    registry.add<BackKeyButton>("BackKeyButton");
    registry.add<BackToMenuPopUp>("BackToMenuPopUp");
    registry.add<ChefOutfit>("ChefOutfit");
    registry.add<FlavourTint>("FlavourTint");
    backkey::install();
    autoplay::registerFlowScenePlayers();

    engine::automation::AutoplayHooks& hooks = engine::automation::autoplayHooks();
    // The lambda captures nothing, so it holds no reference to the registry; of the options it
    // hands on only the screenshot directory.
    hooks.playGame = [](engine::automation::Driver& driver,
                        const engine::automation::AutoplayOptions& options) {
        return runAutoplay(driver, options.screenshotDir);
    };
    hooks.finishScene = finishScene;
}

}  // namespace flow
