// Registers the shaping scene's behaviour classes and its autoplay player.
#pragma once

namespace engine {
class BehaviourRegistry;
}

namespace scenes {
void registerShapingBehaviours(engine::BehaviourRegistry& registry);
}
