// Registers the baking scene's behaviour classes and its autoplay player.
#pragma once

namespace engine {
class BehaviourRegistry;
}

namespace scenes {
void registerBakingBehaviours(engine::BehaviourRegistry& registry);
}
