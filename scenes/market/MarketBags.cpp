// The market's bags and fruit: a bag onto the scale, fruit of one kind into
// it piece by piece while the needle turns, and the full bag into the cart.
#include <sstream>

#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "scenes/market/FruitKinds.h"
#include "scenes/market/MarketScript.h"

namespace scenes {

using engine::setShown;
namespace {

constexpr float kOntoScaleSeconds = 0.5f;
constexpr float kNeedleBackSeconds = 0.25f;
constexpr float kNeedleTurnSeconds = 1.0f;
// The shrinking and the flight from the opening to the place both take this long, so a piece
// reaches its size in the bag as it arrives.
constexpr float kFruitStageSeconds = 0.5f;
constexpr float kFruitSizeInBag = 0.5f;
constexpr float kCherryReading = -60.0f;

void logReading(float ang) {
    std::ostringstream line;
    line << ang;
    engine::log::info(line.str());
}

/// Child number `n` of the bag: the place its next piece goes to.
engine::GameObject* placeIn(engine::GameObject& bag, int n) {
    const auto& places = bag.children();
    // A bag with too few places keeps the piece on itself.
    return n >= 0 && static_cast<std::size_t>(n) < places.size()
               ? places[static_cast<std::size_t>(n)]
               : &bag;
}

}  // namespace

// Gives null for an unknown number as well as for an unset collider, so dragFruit tests the result
// before it accepts a piece.
engine::GameObject* MarketScript::dropZone(int k) const {
    switch (k) {
        case 0:
            return shopperCollider.get();
        case 1:
            return shopperCollider1.get();
        case 2:
            return shopperCollider2.get();
        case 3:
            return shopperCollider3.get();
        default:
            return nullptr;
    }
}

// Returns a reference, so that settleFruit can raise the counter itself. Numbers other than 1 to 3
// share bag 0's counter.
int& MarketScript::fruitOrder(int k) {
    switch (k) {
        case 1:
            return highestOrder1;
        case 2:
            return highestOrder2;
        case 3:
            return highestOrder3;
        default:
            return highestOrder;
    }
}

// --- picking up ---

void MarketScript::pickUpBag(engine::GameObject& bag) {
    // After weighing, only the filled bag, whose emptyBag bit is false, brings up the cart hint.
    // Before that, with a free scale, the hint changes from the bags to the scale. While a bag is
    // being filled, neither happens.
    if (weighDone) {
        const int k = market::bagNumber(bag.name);
        if (k >= 0 && !emptyBag.at(static_cast<std::size_t>(k))) {
            hint().show(cartIndicator, true);
            // Only the needle turns to zero; ang keeps the reading, so releaseBag can turn the
            // needle back to it.
            if (needle)
                engine::tween::rotateTo(*needle, 0, kNeedleBackSeconds);
        }
    } else if (!occupied) {
        hint().show(itemIndicator, false);
        hint().show(weighIndicator, true);
    }
}

bool MarketScript::pickUpFruit() {
    engine::GameObject* fruit = hitTest(fruits);
    if (!fruit)
        return false;
    selectedItem = fruit;
    stop = true;
    playButtonClick();
    // The drop hint appears only if the bag on the scale can take this piece: it has no kind yet,
    // or the same one.
    if (putFruits && (fruitName.empty() || fruitName == fruit->tag))
        hint().show(indicator, true);
    setSortingLayer(*fruit, flow::kDragLayer);
    previousPosition = fruit->position();
    return true;
}

// --- dragging ---

void MarketScript::dragBag(engine::GameObject& bag) {
    if (weighDone) {
        const int k = market::bagNumber(bag.name);
        if (k < 0 || emptyBag.at(static_cast<std::size_t>(k)))
            return;
        // The cart takes the bag as soon as their bounds overlap during the drag, without waiting
        // for the release.
        if (cart && boundsOverlap(*cart, bag))
            acceptFullBag(bag, k);
        return;
    }
    if (occupied)
        return;  // a bag is being filled: no bag goes anywhere
    if (weighMachine && boundsOverlap(*weighMachine, bag))
        putOnScale(bag);
}

void MarketScript::dragFruit(engine::GameObject& fruit) {
    if (!putFruits || !temp)
        return;
    // temp is the bag on the scale; its name decides which drop zone and which sorting counter the
    // piece uses.
    const int k = market::bagNumber(temp->name);
    if (k < 0)
        return;
    // Bags 2 and 3 hide the drop hint as soon as a fruit moves; bags 0 and 1
    // only once it is over the bag.
    if (k >= 2)
        hint().show(indicator, false);
    engine::GameObject* zone = dropZone(k);
    if (!zone || !boundsOverlap(*zone, fruit))
        return;
    if (k < 2)
        hint().show(indicator, false);
    // The first piece to reach the zone fixes the bag's kind, which stays until settleFullBag
    // clears it.
    if (fruitName.empty())
        fruitName = fruit.tag;
    else if (fruitName != fruit.tag)
        return;  // the bag takes one kind only; the drag goes on
    acceptFruit(fruit, k);
}

void MarketScript::releaseBag() {
    logReading(ang);
    if (needle)
        engine::tween::rotateTo(*needle, ang, kNeedleBackSeconds);
    if (!occupied)
        hint().show(itemIndicator, true);
}

// --- a bag onto the scale ---

void MarketScript::putOnScale(engine::GameObject& bag) {
    acceptDrop(flow::DropEnd::handedOver());
    hint().show(weighIndicator, false);
    const engine::Vec3 scale = weighMachine->position();
    // The tween ends later, so the callback holds a reference and looks the bag up again instead
    // of relying on the object still being there.
    const engine::ObjRef ref(&bag);
    engine::tween::move(bag, {scale.x, scale.y + 0.1f, 0}, kOntoScaleSeconds).then([this, ref] {
        engine::GameObject* b = ref.get();
        if (!b)
            return;
        setSortingLayer(*b, flow::kDefaultLayer);
        // The scale counts as occupied only once the bag has landed. The state is complete before
        // touches resume, so the next touch already finds a bag to fill.
        temp = b;
        putFruits = true;
        occupied = true;
        resumeTouches();
    });
}

// --- a fruit into the bag on the scale ---

void MarketScript::acceptFruit(engine::GameObject& fruit, int k) {
    acceptDrop(flow::DropEnd::handedOver());
    DisableNaviButton();
    // dragFruit has already checked that this zone exists. The piece flies to the opening first
    // and only then to its own place in the bag.
    engine::Vec3 opening = dropZone(k)->position();
    opening.z = 0;
    const engine::ObjRef ref(&fruit);
    engine::tween::move(fruit, opening, kFruitStageSeconds).then([this, ref, k] {
        engine::GameObject* f = ref.get();
        engine::GameObject* bag = temp.get();
        if (!f || !bag)
            return;
        setSortingLayer(*f, flow::kDefaultLayer);
        // Strawberries keep their size; the other kinds shrink on the way to their place.
        if (fruitName != "strawberry")
            engine::tween::scale(*f, kFruitSizeInBag, kFruitStageSeconds);
        // num goes up only in settleFruit, so the flight here and the parenting there choose the
        // same place.
        engine::tween::move(*f, placeIn(*bag, num)->position(), kFruitStageSeconds)
            .then([this, ref, k] {
                if (engine::GameObject* g = ref.get())
                    settleFruit(*g, k);
            });
    });
}

void MarketScript::settleFruit(engine::GameObject& fruit, int k) {
    if (engine::GameObject* bag = temp.get())
        fruit.setParent(placeIn(*bag, num), true);
    // The piece takes the counter's present value before it rises, so each later piece in the same
    // bag gets a higher order.
    if (auto* own = fruit.get<engine::SpriteRenderer>())
        own->sortingOrder = fruitOrder(k);
    ++fruitOrder(k);
    ++num;
    EnableNaviButton();

    if (!needle)
        return;
    const engine::ObjRef ref(&fruit);
    // Shared by all the needle turns below: a piece is counted only when its turn has ended.
    auto weighed = [this, ref, k] {
        if (engine::GameObject* f = ref.get())
            fruitWeighed(*f, k);
    };
    if (fruit.tag == "cherry") {
        // Bag 0 turns the needle a further step per cherry; the others turn it to the mark.
        if (k == 0)
            engine::tween::rotateBy(*needle, kCherryReading, kNeedleTurnSeconds).then(weighed);
        else
            engine::tween::rotateTo(*needle, kCherryReading, kNeedleTurnSeconds).then(weighed);
        return;
    }
    if (market::kindIndex(fruit.tag) < 0)
        return;
    const bool logged = k == 0 && fruit.tag == "apple";
    if (logged)
        logReading(ang);
    // ang is the running total the needle turns to. From 0, two apples give -15 and then -30,
    // while two bananas give -25 and then -50.
    ang -= market::readingDrop(fruit.tag);
    if (logged)
        logReading(ang);
    engine::tween::rotateTo(*needle, ang, kNeedleTurnSeconds).then(weighed);
}

void MarketScript::fruitWeighed(engine::GameObject& fruit, int k) {
    // The tag must be one of kKindTags, because a result of -1 would make an unusable slot.
    // settleFruit turns other tags away before weighing.
    const int kind = market::kindIndex(fruit.tag);
    const auto slot = static_cast<std::size_t>(kind);
    if (slot >= count.size())
        count.resize(slot + 1, 0);
    ++count[slot];
    removeFrom(fruits, fruit);
    // settleFruit turns the needle for a cherry without changing ang, so the reading is stored
    // here for releaseBag and the log.
    if (fruit.tag == "cherry")
        ang = kCherryReading;

    // With a maxCount of 4, the fourth piece of the kind fills the bag. The count returns to 0 for
    // a later bag, the bag's bit marks it as full, and temp is released. fruitName stays, since
    // settleFullBag needs it to find the shopping-list line.
    if (slot < maxCount.size() && count[slot] == maxCount[slot]) {
        count[slot] = 0;
        if (weighMachine)
            completeTask(*weighMachine);
        weighDone = true;
        emptyBag.set(static_cast<std::size_t>(k), false);
        putFruits = false;
        num = 0;
        temp = engine::ObjRef();
    }
    resumeTouches();
}

// --- a full bag into the cart ---

void MarketScript::acceptFullBag(engine::GameObject& bag, int k) {
    hint().show(cartIndicator, false);
    acceptDrop(flow::DropEnd::handedOver());
    DisableNaviButton();
    flyIntoCart(bag, [this, k](engine::GameObject& b) { settleFullBag(b, k); });
}

void MarketScript::settleFullBag(engine::GameObject& bag, int k) {
    putInCart(bag);
    const std::string line = market::kindLine(fruitName);
    for (auto it = checkList.begin(); it != checkList.end(); ++it) {
        if (*it && (*it)->name == line) {
            // The line is hidden before its entry goes, and the loop must stop after the erase
            // because the iterator is no longer valid. One bag removes one line at most.
            setShown(*it, false);
            checkList.erase(it);
            break;
        }
    }
    if (deliveryDone())
        return;
    // The entry is emptied rather than erased, so the other bags' indicators keep their index.
    // This comes before the list is shown again, which leaves the delivered bag's indicator out.
    if (k >= 0 && static_cast<std::size_t>(k) < itemIndicator.size())
        itemIndicator[static_cast<std::size_t>(k)] = engine::ObjRef();
    hint().show(itemIndicator, true);
    // Frees the scale for the next bag: no kind, a reading of 0 and no full bag waiting. Touches
    // resume last, once all this is set.
    weighDone = false;
    occupied = false;
    fruitName = "";
    ang = 0;
    resumeTouches();
}

}  // namespace scenes
