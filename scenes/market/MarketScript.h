// The shopping scene. The chef walks in pushing the cart and the shopping
// list slides in. The child drags goods from the shelves into the cart, and
// weighs fruit: a bag goes onto the scale, fruit of one kind goes into it
// piece by piece (the needle turns), and the full bag goes into the cart.
// Everything accepted flies into the cart in two stages and takes the next
// cart place; its picture leaves the shopping list. When the list is empty
// the celebration plays and the next button comes.
#pragma once

#include <string>
#include <vector>

#include "engine/content/Fields.h"
#include "engine/content/FlagList.h"
#include "flow/SceneController.h"

namespace scenes {

class MarketScript : public flow::SceneController {
  public:
    // --- the aisle and the scene start ---
    engine::ObjRef character, cart;
    engine::ObjRef scrollView;  ///< the shopping list (a UI panel)
    /// Hidden while something is being put away.
    std::vector<engine::ObjRef> naviButton;
    /// Indices of `naviButton` entries found hidden when the buttons were hidden.
    std::vector<int> naviButtonsWhichAreFalse;
    /// What can go into the cart: goods first, then the four bags. `itemsR`
    /// is the full list that `resetValue` refills it from.
    std::vector<engine::ObjRef> items, itemsR;
    std::vector<engine::ObjRef> points, pointsR;

    // --- goods into the cart ---
    /// The shopping-list lines: one per goods item, by the same index, then
    /// the fruit lines "Item (8)" to "Item (11)".
    std::vector<engine::ObjRef> checkList;
    /// The places in the cart, in the order they are filled.
    std::vector<engine::ObjRef> cartPoint;
    engine::ObjRef cartIndicator;
    int highestSortingOrder = 22;  ///< the next accepted goods item's order in the cart
    engine::ObjRef back, front;

    // --- fruit and bags ---
    std::vector<engine::ObjRef> fruits;
    engine::ObjRef shopperCollider, shopperCollider1, shopperCollider2, shopperCollider3;
    engine::ObjRef weighMachine;
    engine::ObjRef needle;
    engine::FlagList emptyBag;  ///< entry k: bag k is not yet full
    std::vector<int> count;     ///< pieces in the bag on the scale, by kind
    std::vector<int> maxCount;  ///< pieces that fill a bag, by kind
    engine::ObjRef weighIndicator;
    engine::ObjRef indicator;
    /// Entry k is the hint on bag k; none once bag k is in the cart.
    std::vector<engine::ObjRef> itemIndicator;

    void start() override;
    void OnTouchBegin() override;
    void OnTouchMoved() override;
    void OnTouchEnded() override;
    /// The dispatch, then the glow on what to take next: the first good still
    /// on the list, then a piece of fruit the bag on the scale takes, then the
    /// full bag waiting for the cart.
    void update() override;
    /// The end: walking stops for good, the navigation buttons go, the celebration plays.
    void TaskComplete() override;

    /// Hides the navigation buttons, remembering those already hidden.
    void DisableNaviButton();
    /// Shows the navigation buttons again, except those remembered as hidden.
    void EnableNaviButton();
    /// Refills `items` from `itemsR` and `points` from `pointsR`.
    void resetValue();

    static void bind(engine::Binder<MarketScript>& b);

  private:
    /// What the glow shows next, or null when nothing (or the scene is busy).
    engine::GameObject* nextToTake() const;
    /// A bag still to take to the scale (the bags glow on their own).
    engine::GameObject* firstBagToFill() const;
    /// A line for that kind of fruit is still on the list.
    bool lineLeft(const std::string& kind) const;

    // Goods.
    void acceptGoods(engine::GameObject& item);
    void settleGoods(engine::GameObject& item);
    /// Hides the list, and the celebration plays; `stop` stays set for good.
    void endScene();

    // Bags and fruit.
    void pickUpBag(engine::GameObject& bag);
    bool pickUpFruit();
    void dragBag(engine::GameObject& bag);
    void dragFruit(engine::GameObject& fruit);
    void releaseBag();
    void putOnScale(engine::GameObject& bag);
    void acceptFullBag(engine::GameObject& bag, int k);
    void settleFullBag(engine::GameObject& bag, int k);
    void acceptFruit(engine::GameObject& fruit, int k);
    void settleFruit(engine::GameObject& fruit, int k);
    void fruitWeighed(engine::GameObject& fruit, int k);
    engine::GameObject* dropZone(int k) const;
    int& fruitOrder(int k);

    // Shared by both paths into the cart.
    /// First stage: to 1 above the cart; then onto "Character_Layer" and to the
    /// first cart place; then `settle`.
    void flyIntoCart(engine::GameObject& thing, std::function<void(engine::GameObject&)> settle);
    /// Makes the thing part of the cart at its first free place, uses that
    /// place up, and takes the thing off `items`.
    void putInCart(engine::GameObject& thing);
    /// The end of a delivery, once its list line is gone: the task effect at
    /// the cart and the buttons back; with the list empty the scene ends
    /// (and the answer is true).
    bool deliveryDone();
    static bool listHas(const std::vector<engine::ObjRef>& list, const engine::GameObject& o);
    static void removeFrom(std::vector<engine::ObjRef>& list, const engine::GameObject& o);

    int index = 0;  ///< index in `items` of the entry picked up last

    engine::ObjRef temp;  ///< the bag on the scale while it is being filled
    bool occupied = false;
    bool putFruits = false;
    bool weighDone = false;
    std::string fruitName;  ///< the kind of fruit of the bag on the scale
    float ang = 0;          ///< the needle's reading, degrees
    int num = 0;            ///< pieces in the bag on the scale: the next place
    int highestOrder = 23, highestOrder1 = 32, highestOrder2 = 41, highestOrder3 = 50;
};

}  // namespace scenes
