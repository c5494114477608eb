// Small behaviours for the engine's own test scenes (no game logic).
#pragma once

namespace engine {
class BehaviourRegistry;
namespace dev {
void registerDevBehaviours(BehaviourRegistry& registry);
}
}  // namespace engine
