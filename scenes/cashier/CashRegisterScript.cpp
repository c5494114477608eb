/*
 * Runs the checkout as a chain of steps in which a touch starts a step and a tween or timed
 * routine finishes it. While `popUpOn` is false a drag can only carry the scanner, and each tag
 * hit goes through scan() and halt2(). When `tags` is empty the pop-up opens and `cardInserted`,
 * the PIN entry and `takeSlip` gate what comes next, in that order. New touches are ignored while
 * `stop` is set, so each step that leads on to another touch has to end in resumeTouches(). A
 * wrong PIN loops back through halt3(), a right one goes on through halt1(), takeReceipt() and
 * exit().
 */
#include "scenes/cashier/CashRegisterScript.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "flow/SoundManager.h"

namespace scenes {

using engine::setShown;

using engine::GameObject;
using engine::ObjRef;
using engine::Vec3;

namespace {

/// The world bounds of an object's 2D collider, if it has one.
bool colliderBounds(const GameObject& o, engine::Rect& out) {
    if (const auto* c = o.get<engine::Collider2D>()) {
        out = c->bounds();
        return true;
    }
    // `out` is left untouched here, so callers must test the result before they use the rectangle.
    return false;
}

}  // namespace

void CashRegisterScript::start() {
    cardInserted = false;
    stop = false;
    takeSlip = false;
    popUpOn = false;
    sum = 0;
    numberCount = 0;
    number.clear();
    // Remembered as the place the scanner glides back to after the last tag.
    if (scanner)
        prePosition = scanner->position();
}

// --- touches ---

void CashRegisterScript::OnTouchBegin() {
    storePointerPosition();
    if (stop)
        return;
    if (!popUpOn) {
        if (scanner && isHit(scanner.get())) {
            pickUp(*scanner, kPopUpDragLayer);
            hint().show(barindicators, true);
        }
        return;
    }
    // Until the card is in, a touch anywhere else in the pop-up does nothing.
    if (card && !cardInserted) {
        if (isHit(card.get())) {
            pickUp(*card, kPopUpDragLayer);
            hint().show(slotIndicator, true);
        }
        return;
    }
    if (slip && takeSlip && isHit(slip.get()))
        takeReceipt();
}

void CashRegisterScript::OnTouchMoved() {
    GameObject* item = selectedItem.get();
    if (!item)
        return;
    // Overlaps are tested only on frames where the item really followed the pointer.
    if (moveSelectedToPointer()) {
        if (item->name == kScannerName) {
            engine::Rect window;
            if (scannerCollider && colliderBounds(*scannerCollider, window)) {
                // The first overlapping tag in list order wins, and the return keeps one move from
                // scanning two tags.
                for (std::size_t i = 0; i < tags.size(); ++i) {
                    engine::Rect tag;
                    if (tags[i] && colliderBounds(*tags[i], tag) && tag.overlaps(window)) {
                        scan(static_cast<int>(i));
                        return;
                    }
                }
            }
        } else if (item->name == kCardName) {
            engine::Rect slot;
            const auto* drawn = item->get<engine::SpriteRenderer>();
            // The card is measured by its drawn sprite, the slot by its collider.
            if (cardSlot && drawn && colliderBounds(*cardSlot, slot) &&
                slot.overlaps(drawn->bounds())) {
                dropCardInSlot();
                return;
            }
        }
    }
    lastPosition = item->position();
}

void CashRegisterScript::OnTouchEnded() {
    GameObject* item = selectedItem.get();
    if (!item)
        return;
    // Unlike the other scenes the item stays still after a failed drag, and
    // it goes back to the pop-up's layer or the built-in one.
    snapBack(
        {.layer = popUpOn ? kPopUpLayer : kBuiltInLayer, .animation = flow::AfterDrop::KeepStill},
        [this] {
            // Hides whichever hints OnTouchBegin showed for the item that was held.
            hint().show(popUpOn ? std::vector<ObjRef>{slotIndicator} : barindicators, false);
            engine::log::info("here");
        });
}

void CashRegisterScript::update() {
    flow::SceneController::update();
    // From the first frame: the scanner is what to pick up (hidden while touches are blocked).
    const bool scanning = !popUpOn && !selectedItem && !tags.empty();
    // A null target is passed while an item is held, in the pop-up, and once the last tag has left
    // the list.
    hint().pointAt(scanning ? scanner.get() : nullptr);
}

// --- scanning ---

void CashRegisterScript::scan(int index) {
    acceptDrop(flow::DropEnd::handedOver());  // the scanner moves on over the tag
    hint().show(barindicators, false);
    GameObject& tag = *tags[static_cast<std::size_t>(index)];
    // The scanner comes to rest 1.5 units to the right of the tag: a tag at x = 2 puts it at x =
    // 3.5.
    const Vec3 over{tag.position().x + 1.5f, tag.position().y, 0};
    engine::tween::move(*scanner, over, 1.0f).then([this, index] {
        // The sprite is swapped before the erase below, because afterwards `index` names the next
        // tag or none.
        if (auto* look = tags[static_cast<std::size_t>(index)]->get<engine::SpriteRenderer>();
            look && scannedTag)
            look->sprite = scannedTag;
        // From here until halt2() erases the matching hint, `tags` is one entry shorter than
        // `barindicators`; touches resume only after both are back in step.
        tags.erase(tags.begin() + index);
        setShown(scanLight, true);
        sum += engine::Random::range(3, 10);
        setText(amountText, std::to_string(sum));
        flow::playEffect(scannerSound);
        startRoutine(halt2(index));
    });
}

engine::Routine CashRegisterScript::halt2(int index) {
    co_await engine::wait(1.0f);
    setShown(scanLight, false);
    // Tags remain: drop the scanned tag's hint so that entry i again belongs to tag i, then let
    // the child scan on.
    if (!tags.empty()) {
        flow::setAnimatorEnabled(scanner.get(), true);
        if (index >= 0 && static_cast<std::size_t>(index) < barindicators.size())
            barindicators.erase(barindicators.begin() + index);
        resumeTouches();
        co_return;
    }
    if (!scanner)
        co_return;
    // That was the last tag. Touches stay blocked during the trip back, and `popUpOn` is set
    // before they resume, so the next touch is already handled as a card touch.
    engine::tween::move(*scanner, prePosition, 1.0f).then([this] {
        if (scanner)
            setSortingLayer(*scanner, flow::kDefaultLayer);
        setShown(cardMachinePopUp, true);
        setShown(numberButtons, true);
        flow::setAnimatorEnabled(card.get(), true);
        popUpOn = true;
        resumeTouches();
    });
}

// --- the card ---

void CashRegisterScript::dropCardInSlot() {
    hint().show(slotIndicator, false);
    // `stop` stays set until the card is inside.
    GameObject* c = acceptDrop({.layer = kPopUpLayer,
                                .animation = flow::AfterDrop::AsItIs,
                                .backToPickUp = false,
                                .touchesWork = false});
    if (c)
        c->setPosition(kCardInSlot);
    startRoutine(halt());
}

engine::Routine CashRegisterScript::halt() {
    co_await engine::wait(0.8f);
    engine::log::info("here");
    // A card that is already in is not slid a second time.
    if (cardInserted)
        co_return;
    engine::log::info("here1");
    flow::playEffect(cardInsertSound);
    if (!card)
        co_return;
    const Vec3 at = card->position();
    // From kCardInSlot the card rises from y = -3.62 to -1.62. Only then does `cardInserted` turn
    // true and the pad start to work, so no digit can be typed while the card is moving.
    engine::tween::move(*card, {at.x, at.y + 2, 0}, 0.6f).then([this] {
        cardInserted = true;
        setShown(pinText, true);
        setShown(numText1, true);
        setShown(pinHintText, true);
        setPadInteractable(true);
        resumeTouches();
    });
}

// --- the PIN ---

void CashRegisterScript::buttonPressed(std::string num) {
    if (num == "Ok") {
        // Compared before resetEntry() wipes `number`. An empty entry counts as wrong whatever
        // `pinNumber` holds.
        const bool right = !number.empty() && number == pinNumber;
        // The pad stays off after a right PIN; after a wrong one halt3() turns it on again.
        setPadInteractable(false);
        resetEntry();
        setShown(pinText, false);
        if (right) {
            setShown(pinHintText, false);
            setShown(numText1, false);
            setShown(showText, true);
            startRoutine(halt1());
        } else {
            setShown(wrongText, true);
            startRoutine(halt3());
        }
        return;
    }
    if (num == "Clear") {
        resetEntry();
        return;
    }
    // Four presses are the limit: with `numberCount` at 4 a fifth digit is dropped, so `pinNumber`
    // must be typable in four. "Ok" and "Clear" are handled above and still work then.
    if (numberCount > 3)
        return;
    const bool first = number.empty();
    number += num;
    // The first digit replaces whatever the text showed, later ones append, so three digits read
    // "***".
    if (auto* t = numText1 ? numText1->get<engine::Text>() : nullptr)
        t->text = first ? std::string("*") : t->text + "*";
    ++numberCount;
}

void CashRegisterScript::resetEntry() {
    numberCount = 0;
    number.clear();
    setText(numText1, "");
}

engine::Routine CashRegisterScript::halt3() {
    // The "wrong" message stands for a second before the prompt and the pad return for another
    // try.
    co_await engine::wait(1.0f);
    setShown(wrongText, false);
    setShown(pinText, true);
    setPadInteractable(true);
}

// --- the receipt ---

engine::Routine CashRegisterScript::halt1() {
    co_await engine::wait(1.0f);
    engine::log::info("here");
    flow::playLoop(slipSound);
    if (!slip)
        co_return;
    const Vec3 at = slip->position();
    // The sound loops for as long as the slip is moving. `takeSlip` is set at the end, so the
    // receipt cannot be taken halfway out.
    engine::tween::move(*slip, {at.x, at.y + 2, 0}, 1.0f).then([this] {
        flow::stopLoop();
        hint().show(slipIndicator, true);
        takeSlip = true;
        resumeTouches();
    });
}

// The caller must have checked `slip`, which is dereferenced here.
void CashRegisterScript::takeReceipt() {
    setShown(slip, false);
    takeSlip = false;
    completeTask(*slip);
    stop = true;  // the scene is over: nothing more to touch
    hint().show(slipIndicator, false);
    setShown(showText, false);
    startRoutine(exit());
}

engine::Routine CashRegisterScript::exit() {
    // The pop-up stays up for a second after the receipt is taken, and the task is reported
    // complete only once it is hidden.
    co_await engine::wait(1.0f);
    setShown(cardMachinePopUp, false);
    setShown(numberButtons, false);
    TaskComplete();
}

// --- small helpers ---

void CashRegisterScript::setPadInteractable(bool on) {
    // Empty entries and objects without a Button are skipped.
    for (const ObjRef& b : numberButtons)
        if (auto* button = b ? b->get<engine::Button>() : nullptr)
            button->interactable = on;
}

// Does nothing when the reference is empty or the object has no Text.
void CashRegisterScript::setText(const ObjRef& o, const std::string& text) {
    if (auto* t = o ? o->get<engine::Text>() : nullptr)
        t->text = text;
}

// The autoplay player in CashierPlayer.cpp reads `tags`, `popUpOn`, `cardInserted`, `takeSlip` and
// `pinNumber` by these strings, so a renamed field must be renamed there too.
void CashRegisterScript::bind(engine::Binder<CashRegisterScript>& b) {
    bindControllerFields(b);
    b.field("tags", &CashRegisterScript::tags);
    b.field("barindicators", &CashRegisterScript::barindicators);
    b.field("scanner", &CashRegisterScript::scanner);
    b.field("scannerCollider", &CashRegisterScript::scannerCollider);
    b.field("scanLight", &CashRegisterScript::scanLight);
    b.field("amountText", &CashRegisterScript::amountText);
    b.field("scannerSound", &CashRegisterScript::scannerSound);
    b.field("scannedTag", &CashRegisterScript::scannedTag);
    b.field("cardMachinePopUp", &CashRegisterScript::cardMachinePopUp);
    b.field("card", &CashRegisterScript::card);
    b.field("cardSlot", &CashRegisterScript::cardSlot);
    b.field("slotIndicator", &CashRegisterScript::slotIndicator);
    b.field("pinText", &CashRegisterScript::pinText);
    b.field("numText1", &CashRegisterScript::numText1);
    b.field("pinHintText", &CashRegisterScript::pinHintText);
    b.field("wrongText", &CashRegisterScript::wrongText);
    b.field("showText", &CashRegisterScript::showText);
    b.field("numberButtons", &CashRegisterScript::numberButtons);
    b.field("pinNumber", &CashRegisterScript::pinNumber);
    b.field("cardInsertSound", &CashRegisterScript::cardInsertSound);
    b.field("slip", &CashRegisterScript::slip);
    b.field("slipIndicator", &CashRegisterScript::slipIndicator);
    b.field("slipSound", &CashRegisterScript::slipSound);
    b.field("prePosition", &CashRegisterScript::prePosition);
    b.field("popUpOn", &CashRegisterScript::popUpOn);
    b.field("cardInserted", &CashRegisterScript::cardInserted);
    b.field("takeSlip", &CashRegisterScript::takeSlip);
    b.field("number", &CashRegisterScript::number);
    b.field("numberCount", &CashRegisterScript::numberCount);
    b.field("sum", &CashRegisterScript::sum);
    b.operation("buttonPressed", &CashRegisterScript::buttonPressed);
}

}  // namespace scenes
