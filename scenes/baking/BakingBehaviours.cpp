/*
 * Makes the baking controller and its dial available by class name and files playBaking under the
 * controller's name; closeTheDoor attaches the dial's behaviour by the same string.
 */
#include "scenes/baking/BakingBehaviours.h"

#include "engine/content/Fields.h"
#include "flow/autoplay/ScenePlayer.h"
#include "scenes/baking/BakingPlayer.h"
#include "scenes/baking/BakingScript.h"
#include "scenes/baking/DialRotation.h"

namespace scenes {

void registerBakingBehaviours(engine::BehaviourRegistry& registry) {
    registry.add<BakingScript>("BakingScript");
    registry.add<DialRotation>("DialRotation");
    flow::autoplay::registerScenePlayer("BakingScript", playBaking);
}

}  // namespace scenes
