#include "frontend/FrontendBehaviours.h"

#include "engine/content/Fields.h"
#include "flow/autoplay/ScenePlayer.h"
#include "frontend/ConcentAndPolicy.h"
#include "frontend/ExitPopUp.h"
#include "frontend/MainMenuScript.h"
#include "frontend/MobAdsNetwork.h"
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
    flow::autoplay::registerScenePlayer("MainMenuScript", playMainMenu);
}

}  // namespace frontend
