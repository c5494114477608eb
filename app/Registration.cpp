#include "app/Registration.h"

#include "engine/content/Fields.h"
#include "engine/dev/DevBehaviours.h"
#include "flow/FlowBehaviours.h"
#include "frontend/FrontendBehaviours.h"
#include "scenes/cashier/CashierBehaviours.h"
#include "scenes/decoration/DecorationBehaviours.h"
#include "scenes/dressup/DressupBehaviours.h"
#include "scenes/final/FinalBehaviours.h"
#include "scenes/flavour/FlavourBehaviours.h"
#include "scenes/market/MarketBehaviours.h"

namespace app {

void registerAllBehaviours() {
    static bool done = false;
    if (done)
        return;
    done = true;
    engine::dev::registerDevBehaviours(engine::BehaviourRegistry::instance());
    flow::registerFlowBehaviours(engine::BehaviourRegistry::instance());
    frontend::registerFrontendBehaviours(engine::BehaviourRegistry::instance());
    scenes::registerCashierBehaviours(engine::BehaviourRegistry::instance());
    scenes::registerDecorationBehaviours(engine::BehaviourRegistry::instance());
    scenes::registerDressupBehaviours(engine::BehaviourRegistry::instance());
    scenes::registerFinalBehaviours(engine::BehaviourRegistry::instance());
    scenes::registerFlavourBehaviours(engine::BehaviourRegistry::instance());
    scenes::registerMarketBehaviours(engine::BehaviourRegistry::instance());
}

}  // namespace app
