// Registers the decoration scene's behaviour classes and its autoplay player.
#pragma once

namespace engine {
class BehaviourRegistry;
}

namespace scenes {
void registerDecorationBehaviours(engine::BehaviourRegistry& registry);
}
