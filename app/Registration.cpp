/*
 * Hands the shared behaviour registry to each module's registration function, at most once per
 * process however often it is called. `runGame` picks one of the two entry points before it builds
 * the engine and loads a scene.
 */
#include "app/Registration.h"

#include "engine/content/Fields.h"
#include "engine/dev/DevBehaviours.h"
#include "flow/FlowBehaviours.h"
#include "frontend/FrontendBehaviours.h"
#include "scenes/baking/BakingBehaviours.h"
#include "scenes/cashier/CashierBehaviours.h"
#include "scenes/decoration/DecorationBehaviours.h"
#include "scenes/dressup/DressupBehaviours.h"
#include "scenes/final/FinalBehaviours.h"
#include "scenes/flavour/FlavourBehaviours.h"
#include "scenes/market/MarketBehaviours.h"
#include "scenes/minigame/MiniGameBehaviours.h"
#include "scenes/mixing/MixingBehaviours.h"
#include "scenes/pouring/PouringBehaviours.h"
#include "scenes/shaping/ShapingBehaviours.h"

namespace app {

// The flag is a plain static without a lock, so first calls must not overlap on different threads.
void registerGameBehaviours() {
    static bool done = false;
    if (done)
        return;
    done = true;
    auto& registry = engine::BehaviourRegistry::instance();
    flow::registerFlowBehaviours(registry);
    frontend::registerFrontendBehaviours(registry);
    scenes::registerBakingBehaviours(registry);
    scenes::registerCashierBehaviours(registry);
    scenes::registerDecorationBehaviours(registry);
    scenes::registerDressupBehaviours(registry);
    scenes::registerFinalBehaviours(registry);
    scenes::registerFlavourBehaviours(registry);
    scenes::registerMarketBehaviours(registry);
    scenes::registerMixingBehaviours(registry);
    scenes::registerPouringBehaviours(registry);
    scenes::registerShapingBehaviours(registry);
    scenes::registerMiniGameBehaviours(registry);
}

// Has a flag of its own, apart from the game's: after an earlier `registerGameBehaviours`, the
// nested call returns at once and only the developer behaviours are added, so the two may be
// called in either order.
void registerAllBehaviours() {
    static bool done = false;
    if (done)
        return;
    done = true;
    registerGameBehaviours();
    engine::dev::registerDevBehaviours(engine::BehaviourRegistry::instance());
    frontend::registerFrontendDevBehaviours(engine::BehaviourRegistry::instance());
}

}  // namespace app
