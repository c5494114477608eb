// Registers the front end's behaviour classes (the main menu, its pop-ups and
// the advertising service) and the main menu's autoplay player.
#pragma once

namespace engine {
class BehaviourRegistry;
}

namespace frontend {
void registerFrontendBehaviours(engine::BehaviourRegistry& registry);
}
