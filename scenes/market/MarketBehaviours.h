// Registers the market's behaviour classes with the game.
#pragma once

namespace engine {
class BehaviourRegistry;
}

namespace scenes {
void registerMarketBehaviours(engine::BehaviourRegistry& registry);
}
