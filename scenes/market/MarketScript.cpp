/*
 * Turns presses and drags into deliveries. OnTouchBegin() picks an entry of `items`,
 * OnTouchMoved() hands a good on once it meets the cart, and OnTouchEnded() sends back what is
 * still held. An accepted good passes through acceptGoods(), flyIntoCart() and settleGoods(),
 * which strikes its list line and lets deliveryDone() choose between more shopping and the end.
 * Goods and their lines share positions in `items` and `checkList`, so the `index` stored at the
 * press still finds the line at landing. Each frame update() reads the same lists to choose the
 * glow and the walking goal.
 */
#include "scenes/market/MarketScript.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/platform/Device.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "flow/GameManager.h"
#include "flow/SoundManager.h"
#include "scenes/market/Animators.h"
#include "scenes/market/CamraController.h"
#include "scenes/market/FruitKinds.h"

namespace scenes {

using engine::setShown;
namespace {

constexpr const char* kCharacterLayer = "Character_Layer";
/// Where the shopping list rests once it has slid in (canvas units).
constexpr engine::Vec3 kListPlace{0, -302, 0};
// The walk and the slide run one after the other, so touches resume after 3 + 1 = 4 seconds, or
// after 3 when there is no list panel.
constexpr float kWalkInSeconds = 3.0f;
constexpr float kListSlideSeconds = 1.0f;
// Spent twice by flyIntoCart(), once per stage, so a good settles 2 seconds after it meets the
// cart.
constexpr float kCartStageSeconds = 1.0f;

}  // namespace

// --- the scene start ---

void MarketScript::start() {
    // Presses are ignored during the walk-in; the tween callbacks below call resumeTouches() once
    // the chef and the list have arrived.
    stop = true;
    setMultiTouch(false);
    flow::GameManager::showAds = engine::Engine::get().device().online;

    // These values replace whatever bind() loaded. They lie nine apart: the first can rise eight
    // times, from 23 to 31, and still be below the second at 32.
    highestOrder = 23;
    highestOrder1 = 32;
    highestOrder2 = 41;
    highestOrder3 = 50;
    ang = 0;
    num = 0;
    weighDone = putFruits = occupied = false;
    index = 0;
    fruitName = "";
    // One counter per kind of fruit, however many the scene wrote down.
    count.resize(market::kKindCount, 0);
    // The bags glow from the start: as hints they hide while touches are blocked.
    hint().show(itemIndicator, true);

    flow::setAnimatorEnabled(character.get(), true);
    market::setCartAnimatorEnabled(cart.get(), true);
    if (!character)
        return;
    // The slide starts inside the walk's continuation, so the list cannot move before the chef has
    // arrived and both animators are off.
    engine::tween::move(*character, CamraController::kWalkInEnd, kWalkInSeconds).then([this] {
        flow::setAnimatorEnabled(character.get(), false);
        market::setCartAnimatorEnabled(cart.get(), false);
        if (!scrollView) {
            CamraController::pressFront = true;
            resumeTouches();
            return;
        }
        engine::tween::moveLocal(*scrollView, kListPlace, kListSlideSeconds).then([this] {
            CamraController::pressFront = true;
            resumeTouches();
        });
    });
}

// --- the navigation buttons ---

void MarketScript::DisableNaviButton() {
    flow::hideAll(naviButton, naviButtonsWhichAreFalse);
}

// Depends on the indices DisableNaviButton() recorded, so `naviButton` must keep its order between
// the two calls.
void MarketScript::EnableNaviButton() {
    flow::showAllBut(naviButton, naviButtonsWhichAreFalse);
}

// Copies references, not objects. `checkList` and `cartPoint` are not refilled and stay as short
// as the deliveries have made them.
void MarketScript::resetValue() {
    items = itemsR;
    points = pointsR;
}

// --- touches ---

void MarketScript::OnTouchBegin() {
    // Comes before the `stop` test, so the stored position is current even for a press that is
    // then ignored.
    storePointerPosition();
    if (stop)
        return;
    const int i = hitIndex(items);
    if (i >= 0) {
        engine::GameObject& entry = *items[static_cast<std::size_t>(i)];
        selectedItem = &entry;
        stop = true;
        playButtonClick();
        setSortingLayer(entry, flow::kDragLayer);
        if (entry.tag != market::kShopperTag)
            hint().show(cartIndicator, true);
        else
            pickUpBag(entry);
        previousPosition = entry.position();
        // Needed long after the drag: settleGoods() uses it to find the list line once the flight
        // is over.
        index = i;
    }
    // A fruit under the same press takes over from the entry.
    pickUpFruit();
}

// The list that holds the thing decides how it is handled, and within `items` the tag separates
// bags from goods. A good is accepted at its first overlap with the cart, without waiting for the
// finger to lift.
void MarketScript::OnTouchMoved() {
    if (!selectedItem)
        return;
    // Dropped on every frame of the drag, moved or not.
    moveSelectedToPointer();
    engine::GameObject& held = *selectedItem;
    if (listHas(items, held)) {
        if (held.tag == market::kShopperTag)
            dragBag(held);
        else if (cart && boundsOverlap(*cart, held))
            acceptGoods(held);
    } else if (listHas(fruits, held)) {
        dragFruit(held);
    }
}

// The hints go out in the callback given to snapBack(). A bag also gets releaseBag() there, the
// counterpart of pickUpBag() in OnTouchBegin().
void MarketScript::OnTouchEnded() {
    engine::GameObject* held = selectedItem.get();
    if (!held)
        return;
    // The market's pick-up leaves the animation alone, and so does its snap-back.
    snapBack({.animation = flow::AfterDrop::AsItIs}, [this, held] {
        hint().show(cartIndicator, false);
        hint().show(weighIndicator, false);
        hint().show(indicator, false);
        if (held->tag == market::kShopperTag)
            releaseBag();
    });
}

void MarketScript::update() {
    flow::SceneController::update();
    engine::GameObject* next = nextToTake();
    hint().glowOn(next);
    // The walk button towards the next task invites; while touches are blocked
    // the buttons are hidden anyway, so the goal waits for the next free frame.
    if (stop || selectedItem)
        return;
    // Empty bags are not part of nextToTake(), so without this fallback there would be no goal
    // while the next job is to fetch a bag. With an empty shopping list the goal stays null.
    if (!next)
        next = firstBagToFill();
    engine::Engine::get().world().forEach([next](engine::GameObject& o) {
        for (CamraController* c : o.getAll<CamraController>())
            c->setGoal(next);
    });
}

engine::GameObject* MarketScript::firstBagToFill() const {
    if (checkList.empty())
        return nullptr;
    // putInCart() takes delivered bags off `items`, so the first bag found here has not been
    // delivered yet.
    for (const engine::ObjRef& item : items)
        if (item && item->tag == market::kShopperTag)
            return item.get();
    return nullptr;
}

// --- the hint: what to take next ---

bool MarketScript::lineLeft(const std::string& kind) const {
    // Lines are recognised by object name, not by position, because the positions shift whenever a
    // delivered line is erased.
    const std::string line = market::kindLine(kind);
    for (const engine::ObjRef& l : checkList)
        if (l && l->name == line)
            return true;
    return false;
}

// The order of the searches is the order of the tasks: goods, then fruit, then the full bag. It
// answers null while something is held or touches are blocked, which also takes the glow away
// during a drag.
engine::GameObject* MarketScript::nextToTake() const {
    if (stop || selectedItem || checkList.empty())
        return nullptr;
    // The first good still on the list.
    for (const engine::ObjRef& item : items)
        if (item && item->tag != market::kShopperTag)
            return item.get();
    // Then a piece of fruit the bag on the scale takes.
    if (putFruits) {
        for (const engine::ObjRef& fruit : fruits) {
            if (!fruit)
                continue;
            // With no kind chosen yet, a fruit fits if its kind still has a line. Once `fruitName`
            // is set, only fruit with that tag fits, even if other kinds are still on the list.
            const bool fits = fruitName.empty() ? lineLeft(fruit->tag) : fruit->tag == fruitName;
            if (fits)
                return fruit.get();
        }
    }
    // Then the full bag waiting for the cart. (The empty bags glow on their own.)
    if (weighDone)
        for (const engine::ObjRef& item : items)
            if (item && item->tag == market::kShopperTag) {
                // A negative number means the name gives no bag, so it is tested before it is used
                // as an index. A false entry in `emptyBag` marks a full bag.
                const int k = market::bagNumber(item->name);
                if (k >= 0 && !emptyBag.at(static_cast<std::size_t>(k)))
                    return item.get();
            }
    return nullptr;
}

// --- goods into the cart ---

void MarketScript::acceptGoods(engine::GameObject& item) {
    hint().show(cartIndicator, false);
    acceptDrop(flow::DropEnd::handedOver());
    DisableNaviButton();
    // The counter goes up with each accepted good, so a later one gets a higher order than those
    // before it: with the default 22, the first gets 22 and the second 23.
    if (auto* own = item.get<engine::SpriteRenderer>())
        own->sortingOrder = highestSortingOrder;
    ++highestSortingOrder;
    flyIntoCart(item, [this](engine::GameObject& it) { settleGoods(it); });
}

// Item and line must go together to keep the two lists in step. With goods A, B, C and lines a, b,
// c, taking B (index 1) leaves A, C and a, c, so index 1 now pairs C with c.
void MarketScript::settleGoods(engine::GameObject& item) {
    putInCart(item);
    if (index >= 0 && static_cast<std::size_t>(index) < checkList.size()) {
        // A copy of the reference, so it does not depend on the entry that is erased two lines
        // further down.
        const engine::ObjRef line = checkList[static_cast<std::size_t>(index)];
        setShown(line, false);
        checkList.erase(checkList.begin() + index);
    }
    // When the list is empty the scene is ending, and returning here keeps touches from being
    // resumed.
    if (deliveryDone())
        return;
    resumeTouches();
}

void MarketScript::flyIntoCart(engine::GameObject& thing,
                               std::function<void(engine::GameObject&)> settle) {
    if (!cart)
        return;
    engine::Vec3 above = cart->position();
    above.y += 1;
    above.z = 0;
    // The callbacks run seconds later and hold a reference instead of a pointer, so they can tell
    // when the thing has gone and then leave `settle` uncalled.
    const engine::ObjRef ref(&thing);
    engine::tween::move(thing, above, kCartStageSeconds).then([this, ref, settle] {
        engine::GameObject* t = ref.get();
        if (!t)
            return;
        setSortingLayer(*t, kCharacterLayer);
        // The place is only read here; putInCart() uses it up at landing. Both see the same place
        // as long as one delivery finishes before the next begins its second stage.
        engine::GameObject* place = cartPoint.empty() ? nullptr : cartPoint.front().get();
        const engine::Vec3 to = place ? place->position() : cart->position();
        engine::tween::move(*t, to, kCartStageSeconds).then([ref, settle] {
            if (engine::GameObject* u = ref.get())
                settle(*u);
        });
    });
}

void MarketScript::putInCart(engine::GameObject& thing) {
    // With no place left the thing still rides along in the cart.
    engine::GameObject* place = cartPoint.empty() ? nullptr : cartPoint.front().get();
    thing.setParent(place ? place : cart.get(), true);
    // The front entry is used up even if it is null; in that case the thing was attached to the
    // cart itself.
    if (!cartPoint.empty())
        cartPoint.erase(cartPoint.begin());
    removeFrom(items, thing);
}

// Callers must erase the list line first, because an empty `checkList` is what ends the scene.
bool MarketScript::deliveryDone() {
    if (cart)
        completeTask(*cart);
    // Must come before endScene(): TaskComplete() hides `back` and `front`, and showing buttons
    // after that could bring them back.
    EnableNaviButton();
    if (!checkList.empty())
        return false;
    endScene();
    return true;
}

void MarketScript::endScene() {
    setShown(scrollView, false);
    TaskComplete();
}

void MarketScript::TaskComplete() {
    // Disabling every walk controller, not only hiding the buttons, keeps the scene from being
    // walked once the task is done.
    engine::Engine::get().world().forEach([](engine::GameObject& o) {
        for (CamraController* c : o.getAll<CamraController>())
            c->enabled = false;
    });
    flow::setAnimatorEnabled(back.get(), false);
    flow::setAnimatorEnabled(front.get(), false);
    setShown(back, false);
    setShown(front, false);
    flow::SceneController::TaskComplete();
}

// --- small helpers ---

bool MarketScript::listHas(const std::vector<engine::ObjRef>& list, const engine::GameObject& o) {
    // Compares by object identity, so two things with the same name or tag are still told apart.
    return std::find(list.begin(), list.end(), &o) != list.end();
}

// Removes the first match and does nothing if there is none. Later entries move down by one, so
// indices stored earlier may no longer fit.
void MarketScript::removeFrom(std::vector<engine::ObjRef>& list, const engine::GameObject& o) {
    const auto it = std::find(list.begin(), list.end(), &o);
    if (it != list.end())
        list.erase(it);
}

// Fields of the base controller are bound first. Several values bound here, such as `index`,
// `num`, `ang` and `fruitName`, are reset by start(), while `count` keeps its loaded entries up to
// the number of kinds.
void MarketScript::bind(engine::Binder<MarketScript>& b) {
    bindControllerFields(b);
    b.field("character", &MarketScript::character);
    b.field("cart", &MarketScript::cart);
    b.field("scrollView", &MarketScript::scrollView);
    b.field("naviButton", &MarketScript::naviButton);
    b.field("naviButtonsWhichAreFalse", &MarketScript::naviButtonsWhichAreFalse);
    b.field("items", &MarketScript::items);
    b.field("itemsR", &MarketScript::itemsR);
    b.field("points", &MarketScript::points);
    b.field("pointsR", &MarketScript::pointsR);
    b.field("checkList", &MarketScript::checkList);
    b.field("cartPoint", &MarketScript::cartPoint);
    b.field("cartIndicator", &MarketScript::cartIndicator);
    b.field("highestSortingOrder", &MarketScript::highestSortingOrder);
    b.field("back", &MarketScript::back);
    b.field("front", &MarketScript::front);
    b.field("fruits", &MarketScript::fruits);
    b.field("shopperCollider", &MarketScript::shopperCollider);
    b.field("shopperCollider1", &MarketScript::shopperCollider1);
    b.field("shopperCollider2", &MarketScript::shopperCollider2);
    b.field("shopperCollider3", &MarketScript::shopperCollider3);
    b.field("weighMachine", &MarketScript::weighMachine);
    b.field("needle", &MarketScript::needle);
    b.field("emptyBag", &MarketScript::emptyBag);
    b.field("count", &MarketScript::count);
    b.field("maxCount", &MarketScript::maxCount);
    b.field("weighIndicator", &MarketScript::weighIndicator);
    b.field("indicator", &MarketScript::indicator);
    b.field("itemIndicator", &MarketScript::itemIndicator);
    b.field("index", &MarketScript::index);
    b.field("temp", &MarketScript::temp);
    b.field("occupied", &MarketScript::occupied);
    b.field("putFruits", &MarketScript::putFruits);
    b.field("weighDone", &MarketScript::weighDone);
    b.field("fruitName", &MarketScript::fruitName);
    b.field("ang", &MarketScript::ang);
    b.field("num", &MarketScript::num);
    b.field("highestOrder", &MarketScript::highestOrder);
    b.field("highestOrder1", &MarketScript::highestOrder1);
    b.field("highestOrder2", &MarketScript::highestOrder2);
    b.field("highestOrder3", &MarketScript::highestOrder3);
    b.operation("DisableNaviButton", &MarketScript::DisableNaviButton);
    b.operation("EnableNaviButton", &MarketScript::EnableNaviButton);
    b.operation("resetValue", &MarketScript::resetValue);
}

}  // namespace scenes
