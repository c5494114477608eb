/*
 * Makes the scene's behaviours known by string name and files the autoplay function under the
 * controller's name, the same prefix by which the player reads the controller's fields.
 */
#include "scenes/shaping/ShapingBehaviours.h"

#include "engine/content/Fields.h"
#include "flow/autoplay/ScenePlayer.h"
#include "scenes/shaping/CakeShapingScript.h"
#include "scenes/shaping/ShapingPlayer.h"
#include "scenes/shaping/ShapingSounds.h"

namespace scenes {

void registerShapingBehaviours(engine::BehaviourRegistry& registry) {
    registry.add<CakeShapingScript>("CakeShapingScript");
    registry.add<ShapingSounds>("ShapingSounds");
    flow::autoplay::registerScenePlayer("CakeShapingScript", playCakeShaping);
}

}  // namespace scenes
