#include "scenes/final/FinalBehaviours.h"

#include "engine/content/Fields.h"
#include "flow/autoplay/ScenePlayer.h"
#include "scenes/final/FinalHints.h"
#include "scenes/final/FinalPlayer.h"
#include "scenes/final/FinalScript.h"

namespace scenes {

void registerFinalBehaviours(engine::BehaviourRegistry& registry) {
    registry.add<FinalScript>("FinalScript");
    registry.add<FinalHints>("FinalHints");
    flow::autoplay::registerScenePlayer("FinalScript", playFinal);
}

}  // namespace scenes
