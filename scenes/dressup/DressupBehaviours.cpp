/*
 * The string DressingScript keys both the behaviour class and its player, and the paths
 * playDressUp reads begin with it too, so a rename must reach all of them.
 */
#include "scenes/dressup/DressupBehaviours.h"

#include "engine/content/Fields.h"
#include "flow/autoplay/ScenePlayer.h"
#include "scenes/dressup/DressingScript.h"
#include "scenes/dressup/DressupPlayer.h"

namespace scenes {

void registerDressupBehaviours(engine::BehaviourRegistry& registry) {
    registry.add<DressingScript>("DressingScript");
    flow::autoplay::registerScenePlayer("DressingScript", playDressUp);
}

}  // namespace scenes
