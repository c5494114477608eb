/*
 * The string FlavourSelection keys the class and its player, and playFlavourSelection waits on
 * FlavourSelection.choice, so all three must agree.
 */
#include "scenes/flavour/FlavourBehaviours.h"

#include "engine/content/Fields.h"
#include "flow/autoplay/ScenePlayer.h"
#include "scenes/flavour/FlavourPlayer.h"
#include "scenes/flavour/FlavourSelection.h"

namespace scenes {

void registerFlavourBehaviours(engine::BehaviourRegistry& registry) {
    registry.add<FlavourSelection>("FlavourSelection");
    flow::autoplay::registerScenePlayer("FlavourSelection", playFlavourSelection);
}

}  // namespace scenes
