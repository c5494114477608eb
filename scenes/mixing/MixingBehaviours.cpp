/*
 * Registers the mixing behaviours by name; the autoplay player shares the "MixingScript" key with
 * its behaviour, so the two strings should change together.
 */
#include "scenes/mixing/MixingBehaviours.h"

#include "engine/content/Fields.h"
#include "flow/autoplay/ScenePlayer.h"
#include "scenes/mixing/MixingHints.h"
#include "scenes/mixing/MixingPlayer.h"
#include "scenes/mixing/MixingScript.h"

namespace scenes {

void registerMixingBehaviours(engine::BehaviourRegistry& registry) {
    registry.add<MixingScript>("MixingScript");
    registry.add<MixingHints>("MixingHints");
    flow::autoplay::registerScenePlayer("MixingScript", playMixing);
}

}  // namespace scenes
