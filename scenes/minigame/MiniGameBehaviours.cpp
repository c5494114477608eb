/*
 * Makes the mini game's behaviours available under the names given here and adds playMiniGame() as
 * the autoplay player.
 */
#include "scenes/minigame/MiniGameBehaviours.h"

#include "engine/content/Fields.h"
#include "flow/autoplay/ScenePlayer.h"
#include "scenes/minigame/BoundaryScript.h"
#include "scenes/minigame/MiniGameHints.h"
#include "scenes/minigame/MiniGamePlayer.h"
#include "scenes/minigame/MiniGameScript.h"
#include "scenes/minigame/Sling.h"
#include "scenes/minigame/TargetScript.h"

namespace scenes {

void registerMiniGameBehaviours(engine::BehaviourRegistry& registry) {
    registry.add<MiniGameScript>("MiniGameScript");
    registry.add<sling>("sling");
    registry.add<TargetScript>("TargetScript");
    registry.add<boundaryScript>("boundaryScript");
    registry.add<MiniGameHints>("MiniGameHints");
    // Uses the same name as the MiniGameScript behaviour above, so a change to one name has to be
    // made to both.
    flow::autoplay::registerScenePlayer("MiniGameScript", playMiniGame);
}

}  // namespace scenes
