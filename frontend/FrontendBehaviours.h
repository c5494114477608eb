// Registers the front end's behaviour classes (the main menu, its pop-ups,
// the parents' gate and the advertising service), the main menu's autoplay
// player and the protocol's `gate` command.
#pragma once

namespace engine {
class BehaviourRegistry;
}

namespace frontend {
void registerFrontendBehaviours(engine::BehaviourRegistry& registry);
/// The advertising test panel, for the developer scene only (never the shipped game).
void registerFrontendDevBehaviours(engine::BehaviourRegistry& registry);
}  // namespace frontend
