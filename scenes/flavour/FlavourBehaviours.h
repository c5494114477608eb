// Registers the flavour scene's behaviour classes and its autoplay player.
#pragma once

namespace engine {
class BehaviourRegistry;
}

namespace scenes {
void registerFlavourBehaviours(engine::BehaviourRegistry& registry);
}
