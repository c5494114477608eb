// Registers the pouring scene's behaviour classes and its autoplay player.
#pragma once

namespace engine {
class BehaviourRegistry;
}

namespace scenes {
void registerPouringBehaviours(engine::BehaviourRegistry& registry);
}
