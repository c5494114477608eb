#include "scenes/dressup/DressingScript.h"

#include <algorithm>
#include <array>

namespace scenes {
namespace {

constexpr std::array<DressingScript::Slot, DressingScript::kSlotCount> kRackOrder = {
    DressingScript::Shirt, DressingScript::Hat, DressingScript::Apron, DressingScript::Shoes};
// The order the hints show the racks in, as a child reads them: hats and
// shirts on the left, then aprons and shoes on the right.
constexpr std::array<DressingScript::Slot, DressingScript::kSlotCount> kHintOrder = {
    DressingScript::Hat, DressingScript::Shirt, DressingScript::Apron, DressingScript::Shoes};

}  // namespace

const std::vector<engine::ObjRef>& DressingScript::choicesOf(Slot s) const {
    switch (s) {
        case Shirt:
            return dresses;
        case Hat:
            return hats;
        case Apron:
            return aprons;
        case Shoes:
            break;
    }
    return shoes;
}

engine::GameObject* DressingScript::slotObject(Slot s) const {
    switch (s) {
        case Shirt:
            return dress.object();
        case Hat:
            return hat.object();
        case Apron:
            return apron.object();
        case Shoes:
            break;
    }
    return shoe.object();
}

int& DressingScript::storedChoice(Slot s) {
    switch (s) {
        case Shirt:
            return shirtNum;
        case Hat:
            return hatNum;
        case Apron:
            return apronNum;
        case Shoes:
            break;
    }
    return shoesNum;
}

int DressingScript::slotOf(const engine::GameObject& item) const {
    for (Slot s : kRackOrder) {
        const auto& list = choicesOf(s);
        if (std::find(list.begin(), list.end(), &item) != list.end())
            return s;
    }
    return -1;
}

void DressingScript::start() {
    stop = false;
    setMultiTouch(false);
    index = 0;
    num = 0;
    count = 0;
}

void DressingScript::OnTouchBegin() {
    storePointerPosition();
    if (stop)
        return;
    // Every rack is scanned on every press and a hit on a later rack replaces
    // the earlier one. Only the last hit is picked up, so an item under
    // another one is not left drawn on the drag layer with its animation off.
    const std::vector<engine::ObjRef>* hitList = nullptr;
    int hit = -1;
    for (Slot s : kRackOrder) {
        const auto& list = choicesOf(s);
        if (const int i = hitIndex(list); i >= 0) {
            hitList = &list;
            hit = i;
        }
    }
    if (!hitList)
        return;
    pickUp(*(*hitList)[static_cast<std::size_t>(hit)]);
    num = hit;
    if (hitList == &shoes)
        index = hit;
}

void DressingScript::OnTouchMoved() {
    if (!selectedItem)
        return;
    const int s = slotOf(*selectedItem);
    engine::GameObject* target = s < 0 ? nullptr : slotObject(static_cast<Slot>(s));
    if (dragStep({engine::ObjRef(target)}) == 0)
        wear(static_cast<Slot>(s));
}

const engine::Sprite* DressingScript::lookFor(Slot s, const engine::GameObject& item) const {
    if (s == Shoes) {
        // The rack shows one shoe side-on; the chef wears the pair.
        const auto i = static_cast<std::size_t>(index);
        return index >= 0 && i < shoeSprite.size() ? shoeSprite[i] : nullptr;
    }
    const auto* own = item.get<engine::SpriteRenderer>();
    return own ? own->sprite : nullptr;
}

void DressingScript::wear(Slot s) {
    engine::GameObject& item = *selectedItem;
    engine::GameObject* slot = slotObject(s);
    if (auto* look = slot->get<engine::SpriteRenderer>())
        if (const engine::Sprite* sprite = lookFor(s, item))
            look->sprite = sprite;

    // Back to the rack, still: the animation stays off after a drop.
    acceptDrop({.animation = flow::AfterDrop::KeepStill, .touchesWork = false});

    storedChoice(s) = num;
    if (!itemUsed.at(static_cast<std::size_t>(s))) {
        itemUsed.set(static_cast<std::size_t>(s), true);
        ++count;
        if (count == maxItemNumber)
            startRoutine(nextScene());
    }
    completeTask(*slot);
    resumeTouches();
}

// --- hints ---

engine::GameObject* DressingScript::nextItemToShow() const {
    for (Slot s : kHintOrder) {
        if (isDressed(s))
            continue;
        for (const engine::ObjRef& item : choicesOf(s))
            if (item && item->activeInHierarchy())
                return item.get();
    }
    return nullptr;
}

void DressingScript::update() {
    flow::SceneController::update();
    if (button && button->activeInHierarchy())
        return;  // the next button's arrow shows (nextScene)
    // While an item is carried the hand steps aside and the glow marks its slot.
    if (const engine::GameObject* carried = selectedItem.get()) {
        const int s = slotOf(*carried);
        hint().pointAt(nullptr);
        hint().glowOn(s < 0 ? nullptr : slotObject(static_cast<Slot>(s)));
        return;
    }
    const engine::GameObject* item = nextItemToShow();
    hint().pointAt(item);
    hint().glowOn(item ? slotObject(static_cast<Slot>(slotOf(*item))) : nullptr);
}

void DressingScript::bind(engine::Binder<DressingScript>& b) {
    bindControllerFields(b);
    b.field("dresses", &DressingScript::dresses);
    b.field("hats", &DressingScript::hats);
    b.field("aprons", &DressingScript::aprons);
    b.field("shoes", &DressingScript::shoes);
    b.field("dress", &DressingScript::dress);
    b.field("hat", &DressingScript::hat);
    b.field("apron", &DressingScript::apron);
    b.field("shoe", &DressingScript::shoe);
    b.field("shoeSprite", &DressingScript::shoeSprite);
    b.field("itemUsed", &DressingScript::itemUsed);
    b.field("maxItemNumber", &DressingScript::maxItemNumber);
    b.field("index", &DressingScript::index);
    b.field("num", &DressingScript::num);
    b.field("count", &DressingScript::count);
    b.staticField("hatNum", &hatNum);
    b.staticField("shirtNum", &shirtNum);
    b.staticField("apronNum", &apronNum);
    b.staticField("shoesNum", &shoesNum);
}

}  // namespace scenes
