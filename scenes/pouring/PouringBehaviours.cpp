/*
 * Adds pouringScript to the behaviour registry and registers playPouring for autoplay under the
 * same key, so the scene and its player match up.
 */
#include "scenes/pouring/PouringBehaviours.h"

#include "engine/content/Fields.h"
#include "flow/autoplay/ScenePlayer.h"
#include "scenes/pouring/PouringPlayer.h"
#include "scenes/pouring/PouringScript.h"

namespace scenes {

void registerPouringBehaviours(engine::BehaviourRegistry& registry) {
    registry.add<pouringScript>("pouringScript");
    flow::autoplay::registerScenePlayer("pouringScript", playPouring);
}

}  // namespace scenes
