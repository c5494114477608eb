// Registers the mixing scene's behaviour classes and its autoplay player.
#pragma once

namespace engine {
class BehaviourRegistry;
}

namespace scenes {
void registerMixingBehaviours(engine::BehaviourRegistry& registry);
}
