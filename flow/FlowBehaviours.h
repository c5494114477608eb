// Registers the scene flow's behaviour classes with the game, and the
// autoplay players of its own scenes.
#pragma once

namespace engine {
class BehaviourRegistry;
}

namespace flow {
void registerFlowBehaviours(engine::BehaviourRegistry& registry);
}
