// Registers the dress-up scene's behaviour classes and its autoplay player.
#pragma once

namespace engine {
class BehaviourRegistry;
}

namespace scenes {
void registerDressupBehaviours(engine::BehaviourRegistry& registry);
}
