/*
 * Registers the checkout controller with the given registry and its autoplay function with the
 * scene players, both under the string "CashRegisterScript".
 */
#include "scenes/cashier/CashierBehaviours.h"

#include "engine/content/Fields.h"
#include "flow/autoplay/ScenePlayer.h"
#include "scenes/cashier/CashRegisterScript.h"
#include "scenes/cashier/CashierPlayer.h"

namespace scenes {

void registerCashierBehaviours(engine::BehaviourRegistry& registry) {
    registry.add<CashRegisterScript>("CashRegisterScript");
    flow::autoplay::registerScenePlayer("CashRegisterScript", playCashier);
}

}  // namespace scenes
