/*
 * Registers the camera walker and the market's controller under their class names, and ties the
 * autoplay routine playMarket to the controller's name.
 */
#include "scenes/market/MarketBehaviours.h"

#include "engine/content/Fields.h"
#include "flow/autoplay/ScenePlayer.h"
#include "scenes/market/CamraController.h"
#include "scenes/market/MarketPlayer.h"
#include "scenes/market/MarketScript.h"

namespace scenes {

void registerMarketBehaviours(engine::BehaviourRegistry& registry) {
    registry.add<CamraController>("CamraController");
    registry.add<MarketScript>("MarketScript");
    flow::autoplay::registerScenePlayer("MarketScript", playMarket);
}

}  // namespace scenes
