/*
 * Chooses one object to touch next from the controller's state and keeps the glow on it. Each
 * update asks nextToTake afresh, so the glow follows the game without storing any progress of its
 * own, and it is hidden when there is no answer.
 */
#include "scenes/market/MarketHints.h"

#include "scenes/market/FruitKinds.h"

namespace scenes {
namespace {

bool lineLeft(const MarketScript& m, const std::string& kind) {
    const std::string line = market::kindLine(kind);
    for (const engine::ObjRef& l : m.checkList)
        if (l && l->name == line)
            return true;
    return false;
}

}  // namespace

engine::GameObject* MarketHints::nextToTake(const MarketScript& m) const {
    if (m.stop || m.selectedItem || m.checkList.empty())
        return nullptr;
    // Goods and bags share the items list, so anything not tagged as a shopper is a good and comes
    // first.
    for (const engine::ObjRef& item : m.items)
        if (item && item->tag != market::kShopperTag)
            return item.get();
    if (m.scaleFilling()) {
        for (const engine::ObjRef& fruit : m.fruits) {
            if (!fruit)
                continue;
            // An unused bag takes any fruit whose line is still on the list; after its first
            // piece, only fruit of the same kind fits.
            const bool fits =
                m.bagKind().empty() ? lineLeft(m, fruit->tag) : fruit->tag == m.bagKind();
            if (fits)
                return fruit.get();
        }
    }
    if (m.scaleFull())
        for (const engine::ObjRef& item : m.items)
            if (item && item->tag == market::kShopperTag) {
                const int k = market::bagNumber(item->name);
                // A false emptyBag bit marks the filled bag.
                if (k >= 0 && !m.emptyBag.at(static_cast<std::size_t>(k)))
                    return item.get();
            }
    return nullptr;
}

void MarketHints::update() {
    engine::GameObject* g = glow.get();
    const MarketScript* m = market.get();
    if (!g || !m)
        return;
    engine::GameObject* target = nextToTake(*m);
    if (target)
        g->setPosition(target->position());
    // The active state is set only when it has to change, not on every frame.
    if (g->activeSelf() != (target != nullptr))
        g->setActive(target != nullptr);
}

void MarketHints::bind(engine::Binder<MarketHints>& b) {
    b.field("market", &MarketHints::market);
    b.field("glow", &MarketHints::glow);
}

}  // namespace scenes
