// Registers the final scene's behaviour classes and its autoplay player.
#pragma once

namespace engine {
class BehaviourRegistry;
}

namespace scenes {
void registerFinalBehaviours(engine::BehaviourRegistry& registry);
}
