/*
 * Makes two behaviour classes known to the engine by name and files the autoplay player under the
 * controller's name, so a rename has to change both strings.
 */
#include "scenes/decoration/DecorationBehaviours.h"

#include "engine/content/Fields.h"
#include "flow/autoplay/ScenePlayer.h"
#include "scenes/decoration/DecorationHints.h"
#include "scenes/decoration/DecorationPlayer.h"
#include "scenes/decoration/DecorationScript.h"

namespace scenes {

void registerDecorationBehaviours(engine::BehaviourRegistry& registry) {
    registry.add<DecorationScript>("DecorationScript");
    registry.add<DecorationHints>("DecorationHints");
    flow::autoplay::registerScenePlayer("DecorationScript", playDecoration);
}

}  // namespace scenes
