// Registers the mini game's behaviour classes and its autoplay player.
#pragma once

namespace engine {
class BehaviourRegistry;
}

namespace scenes {
void registerMiniGameBehaviours(engine::BehaviourRegistry& registry);
}
