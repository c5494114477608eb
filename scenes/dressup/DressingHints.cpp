/*
 * Chooses on each update between three states: an item being carried, the next button out, or an
 * item still to be picked. Carrying is handled first and returns early; otherwise nextItemToShow
 * gives the item and the controller's slotOf tells where the glow belongs. Nothing is remembered
 * between updates, so dressing a slot moves the hints on.
 */
#include "scenes/dressup/DressingHints.h"

#include <array>

#include "engine/physics/Collider2D.h"

namespace scenes {
namespace {

// The order a child reads the racks in: hats and shirts on the left, then
// aprons and shoes on the right.
constexpr std::array<DressingScript::Slot, DressingScript::kSlotCount> kHintOrder = {
    DressingScript::Hat, DressingScript::Shirt, DressingScript::Apron, DressingScript::Shoes};

}  // namespace

// A rack with no active item is passed over, so the hand can go on to a later slot.
engine::GameObject* DressingHints::nextItemToShow(const DressingScript& d) const {
    for (DressingScript::Slot s : kHintOrder) {
        if (d.isDressed(s))
            continue;
        for (const engine::ObjRef& item : d.choicesOf(s))
            if (item && item->activeInHierarchy())
                return item.get();
    }
    return nullptr;
}

void DressingHints::update() {
    const DressingScript* d = dressing.get();
    if (!d)
        return;

    const bool done = d->button && d->button->activeInHierarchy();
    engine::setShown(arrow, done);

    // While an item is carried the hand steps aside and the glow marks its slot.
    if (const engine::GameObject* carried = d->selectedItem.get()) {
        engine::setShown(hand, false);
        const int s = d->slotOf(*carried);
        const engine::GameObject* slot =
            s < 0 ? nullptr : d->slotObject(static_cast<DressingScript::Slot>(s));
        engine::setShown(glow, slot != nullptr);
        if (slot && glow)
            glow->setPosition(slot->position());
        return;
    }

    // Once the next button is out, the null item hides both hand and glow.
    engine::GameObject* item = done ? nullptr : nextItemToShow(*d);
    engine::setShown(hand, item != nullptr);
    engine::setShown(glow, item != nullptr);
    if (!item)
        return;
    if (hand) {
        engine::Vec3 at = item->position();
        // The hand hangs from the collider's bottom edge: minY -1 with handBelow 0.6 gives y -1.6.
        // Without a collider it sits on the item's own position.
        if (const auto* c = item->get<engine::Collider2D>())
            at = {c->bounds().center().x, c->bounds().minY - handBelow, 0};
        hand->setPosition(at);
    }
    // The item came from one of the racks slotOf searches, so unlike the carried one it cannot
    // give -1.
    const int s = d->slotOf(*item);
    if (const engine::GameObject* slot = d->slotObject(static_cast<DressingScript::Slot>(s));
        slot && glow)
        glow->setPosition(slot->position());
}

void DressingHints::bind(engine::Binder<DressingHints>& b) {
    b.field("dressing", &DressingHints::dressing);
    b.field("hand", &DressingHints::hand);
    b.field("glow", &DressingHints::glow);
    b.field("arrow", &DressingHints::arrow);
    b.field("handBelow", &DressingHints::handBelow);
}

}  // namespace scenes
