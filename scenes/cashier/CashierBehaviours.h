/*
 * Declares the call that registers the checkout's controller and autoplay player.
 */
#pragma once

namespace engine {
class BehaviourRegistry;
}

namespace scenes {
void registerCashierBehaviours(engine::BehaviourRegistry& registry);
}
