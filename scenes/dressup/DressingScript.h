// The chef dress-up scene: the child drags a hat, shirt, apron or pair of
// shoes from the racks onto the chef. When the choice overlaps its slot the
// slot takes on its look, the choice is kept for the final scene and the item
// goes back to its rack. Once `maxItemNumber` different slots are dressed the
// next button comes.
#pragma once

#include <vector>

#include "engine/content/Fields.h"
#include "engine/content/FlagList.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "flow/RunState.h"
#include "flow/SceneController.h"

namespace scenes {

class DressingScript : public flow::SceneController {
  public:
    /// The choices on the racks, one list per slot (the shirts are `dresses`).
    std::vector<engine::ObjRef> dresses, hats, aprons, shoes;
    /// The chef's slots: drop targets that take on the look of what is dropped.
    engine::Ref<engine::SpriteRenderer> dress, hat, apron, shoe;
    /// The pair on the feet for each entry of `shoes`, by the same index.
    std::vector<const engine::Sprite*> shoeSprite;
    /// Per slot (shirt, hat, apron, shoes): dressed at least once.
    engine::FlagList itemUsed;
    /// Different slots after which the scene is done.
    int maxItemNumber = 4;

    /// The last choice dropped on each slot, by its index in its list; -1
    /// while none. Kept for the whole run: the final scene dresses the chef
    /// with them, and a second visit starts from them.
    static inline int& hatNum = flow::runState().dressUp.hatNum;
    static inline int& shirtNum = flow::runState().dressUp.shirtNum;
    static inline int& apronNum = flow::runState().dressUp.apronNum;
    static inline int& shoesNum = flow::runState().dressUp.shoesNum;

    /// The slots in `itemUsed` order.
    enum Slot { Shirt = 0, Hat = 1, Apron = 2, Shoes = 3 };
    static constexpr int kSlotCount = 4;
    /// The rack list and the chef's slot of a slot kind.
    const std::vector<engine::ObjRef>& choicesOf(Slot s) const;
    engine::GameObject* slotObject(Slot s) const;
    /// The slot kind of a rack item, by list membership; -1 for anything else.
    int slotOf(const engine::GameObject& item) const;
    bool isDressed(Slot s) const { return itemUsed.at(static_cast<std::size_t>(s)); }

    void start() override;
    void OnTouchBegin() override;
    void OnTouchMoved() override;
    /// The dispatch, then the hints: a hand under a rack item of a slot still
    /// undressed and a glow on the chef where it goes (also while carried).
    void update() override;

    static void bind(engine::Binder<DressingScript>& b);

  private:
    /// The carried item overlaps its slot: the chef wears it.
    void wear(Slot s);
    static int& storedChoice(Slot s);
    const engine::Sprite* lookFor(Slot s, const engine::GameObject& item) const;
    /// The rack item the hand shows next, or null when every slot is dressed.
    engine::GameObject* nextItemToShow() const;

    int index = 0;  ///< index in `shoes` of the shoe being carried
    int num = 0;    ///< index, within its own list, of the item being carried
    int count = 0;  ///< different slots dressed so far
};

}  // namespace scenes
