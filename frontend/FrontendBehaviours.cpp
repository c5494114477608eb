/*
 * Connects the front end's classes to the engine by name. The shipped behaviours, the protocol
 * command and the menu's autoplay player are registered together, while the test panel has its own
 * function so that a caller chooses whether to include it.
 */
#include "frontend/FrontendBehaviours.h"

#include "engine/automation/Driver.h"
#include "engine/content/Fields.h"
#include "flow/autoplay/ScenePlayer.h"
#include "frontend/AdsCallingScript.h"
#include "frontend/ConcentAndPolicy.h"
#include "frontend/ExitPopUp.h"
#include "frontend/MainMenuScript.h"
#include "frontend/MobAdsNetwork.h"
#include "frontend/ParentsGate.h"
#include "frontend/RateUsScript.h"
#include "frontend/UIEffectAndAdsScript.h"
#include "frontend/autoplay/MainMenuPlayer.h"

namespace frontend {

void registerFrontendBehaviours(engine::BehaviourRegistry& registry) {
    registry.add<MobAdsNetwork>("MobAdsNetwork");
    registry.add<MainMenuScript>("MainMenuScript");
    registry.add<UIEffectAndAdsScript>("UIEffectAndAdsScript");
    registry.add<ExitPopUp>("ExitPopUp");
    registry.add<RateUsScript>("RateUsScript");
    registry.add<ConcentAndPolicy>("ConcentAndPolicy");
    registry.add<ParentsGate>("ParentsGate");
    // Assigning by key means a later registration of "gate" would replace this handler.
    engine::automation::Driver::extensions()["gate"] = answerGateCommand;
    // The same string as the behaviour's registered name above: players are looked up by
    // controller class, so the two must change together.
    flow::autoplay::registerScenePlayer("MainMenuScript", playMainMenu);
}

void registerFrontendDevBehaviours(engine::BehaviourRegistry& registry) {
    registry.add<AdsCallingScript>("AdsCallingScript");
}

}  // namespace frontend
