/*
 * Both classes are registered by name, but the player hangs on FinalScript alone, the controller
 * whose fields playFinal reads.
 */
#include "scenes/final/FinalBehaviours.h"

#include "engine/content/Fields.h"
#include "flow/autoplay/ScenePlayer.h"
#include "scenes/final/FinalParty.h"
#include "scenes/final/FinalPlayer.h"
#include "scenes/final/FinalScript.h"

namespace scenes {

void registerFinalBehaviours(engine::BehaviourRegistry& registry) {
    registry.add<FinalScript>("FinalScript");
    registry.add<FinalParty>("FinalParty");
    flow::autoplay::registerScenePlayer("FinalScript", playFinal);
}

}  // namespace scenes
