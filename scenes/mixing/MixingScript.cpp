/*
 * Turns touches into the guided steps of the mixing scene. A new touch is tested against the
 * objects whose task flag is on, the held one then follows the finger, and runDropTable compares
 * its bounds with those of its target. When they meet, tryDrop takes the item from the finger,
 * moves it into place and calls that task's continuation. A placed knife or mixer skips the table:
 * it slides along one axis and drives cuttingStep or mixingStep. While stop is set, OnTouchBegin
 * refuses new touches. The names given in bind are the ones MixingPlayer reads.
 */
#include "scenes/mixing/MixingScript.h"

#include <algorithm>

#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "flow/RunState.h"
#include "flow/SceneObjects.h"
#include "flow/SoundManager.h"
#include "scenes/mixing/MixingParts.h"

namespace scenes {

using engine::setShown;
using engine::Vec3;
namespace {

constexpr Vec3 kSackPlace{3.81f, -0.66f, 0};
constexpr Vec3 kShovelRest{4.23f, -1.61f, 0};
constexpr float kSlideSeconds = 1.0f;
// A fixed point, while the other drops work out their end point from the target through besides.
constexpr Vec3 kMixerLifted{0.55f, 2.28f, 0};

// Compares addresses, not names, so objects that share a name are told apart and an empty entry
// matches nothing.
bool inList(const std::vector<engine::ObjRef>& list, const engine::GameObject& o) {
    return std::any_of(list.begin(), list.end(),
                       [&](const engine::ObjRef& r) { return r.get() == &o; });
}

void setGroupAnimators(const std::vector<engine::ObjRef>& group, bool on) {
    for (const engine::ObjRef& o : group)
        flow::setAnimatorEnabled(o.get(), on);
}

}  // namespace

// --- the scene start ---

void MixingScript::start() {
    // The camera's aspect (the safe area) comes from the scene file.
    a = 1;
    // The two heights start opposed: a at 1 for the unmixed contents, b at 0 for the batter.
    // MixingPlayer takes a at 0 or below as fully mixed.
    b = 0;
    // The shovel is the one tool enabled at first. With every other task flag off, OnTouchBegin
    // passes over all other objects, which is what holds the steps in order.
    useShovel = true;
    useSpoon = addEggs = addMilk = useKnife = false;
    pourFlour = pourSugar = cutSlice = addButter = false;
    takeLidOff = pourFlavour = useMachine = mixIngredients = addFruit = false;
    stop = once = false;
    // Index 0 does not offer the first plate yet, because OnTouchBegin also asks for addFruit.
    index = num = 0;

    // A damaged choice shows the first flavour rather than reading past the pictures.
    const auto picture =
        static_cast<std::size_t>(flow::safeFlavour(flow::runState().flavourChoice));
    // A picture list shorter than the choice leaves the bottle as the scene drew it: with three
    // pictures, choice 4 fails the test 4 < 3.
    if (flavourBottle && picture < flavourBottleSprite.size())
        if (auto* r = flavourBottle->get<engine::SpriteRenderer>())
            r->sprite = flavourBottleSprite[picture];

    // No handle is kept for this move, as the sack is never picked up and nothing has to interrupt
    // it.
    if (flourSack)
        engine::tween::move(*flourSack, kSackPlace, kSlideSeconds);
    // Touches work while the shovel slides in; its resting place is known now.
    prePosition = kShovelRest;
    slideShovelIn(kSlideSeconds);
}

// Used by start and again by OnTouchEnded. The handle is stored so that OnTouchBegin can tell
// whether the shovel is still moving and can end the slide.
void MixingScript::slideShovelIn(float seconds) {
    if (!shovel)
        return;
    // The slide's end must not disturb a shovel already held or at work: it
    // only starts the waiting animation of a shovel left alone.
    shovelSlide = engine::tween::move(*shovel, kShovelRest, seconds).then([this] {
        if (!stop)
            flow::setAnimatorEnabled(shovel.get(), true);
    });
}

// --- touches ---

void MixingScript::pickUpItem(engine::GameObject& item, const std::vector<engine::ObjRef>* group) {
    // Eggs and butter slices pass their list as the group, so that the ones left behind stop
    // moving too while one is held. Single tools pass none.
    pickUp(item);
    if (group)
        setGroupAnimators(*group, false);
}

// The knife is taken up in two situations. On its way to the butter it needs the hint and the drag
// layer; in cut mode it already stands at the slice, so both are skipped.
void MixingScript::pickUpKnife() {
    stop = true;
    selectedItem = knife;
    flow::setAnimatorEnabled(knife.get(), false);
    playButtonClick();
    if (!cutSlice) {
        if (!indicators.empty())
            indicate(indicators[0], true);
        setSortingLayer(*knife, flow::kDragLayer);
    }
    // Stored before OnTouchMoved can shift the knife, so it is the place where this hold began.
    previousPosition = knife->position();
}

// Follows the same pattern as pickUpKnife: the bowl hint and the drag layer belong to the trip to
// the bowl, not to the strokes made while mixing.
void MixingScript::pickUpMixer() {
    stop = true;
    selectedItem = whiskMachine;
    flow::setAnimatorEnabled(whiskMachine.get(), false);
    playButtonClick();
    if (!mixIngredients) {
        setSortingLayer(*whiskMachine, flow::kDragLayer);
        indicate(bowlIndicator, true);
    }
    previousPosition = whiskMachine->position();
}

// The lid is tapped, not dragged, so selectedItem is left alone here and the move and end handlers
// get no lid to work on. The caller must have checked that the lid list is not empty.
void MixingScript::touchLid() {
    engine::GameObject& lid = *ingredientsLid[0];
    stop = true;
    if (!lidIndicators.empty())
        indicate(lidIndicators[0], false);
    // Without a state name the animator is still enabled, and a lid with no animator still gets
    // its sound and the routine.
    if (auto* anim = lid.get<engine::Animator>()) {
        if (!lidAnim.empty())
            anim->play(lidAnim[0]);
        anim->enabled = true;
    }
    flow::playEffect(lidOffSound);
    startRoutine(lidOff());
}

void MixingScript::OnTouchBegin() {
    // Stored before the stop test, so the pointer position is current even when the touch is
    // refused.
    storePointerPosition();
    if (stop)
        return;
    // Every rule is tried; in the task order only one of them is enabled at a time.
    if (shovel && useShovel && isHit(shovel.get())) {
        // Taken on its way in: the hand has it now, and a release sends it on
        // to its resting place rather than leaving it off the table.
        slideInterrupted = shovelSlide.active();
        // Ended after its state was saved in slideInterrupted; left running, it would pull the
        // shovel away from the finger.
        shovelSlide.kill();
        pickUpItem(*shovel);
        // The hint follows the stage: an empty shovel points to the flour, a loaded one (pourFlour
        // set) to the bowl. The spoon does the same with pourSugar.
        indicate(
            pourFlour ? bowlIndicator : (indicators.empty() ? engine::ObjRef() : indicators[0]),
            true);
    }
    if (spoon && useSpoon && isHit(spoon.get())) {
        pickUpItem(*spoon);
        indicate(
            pourSugar ? bowlIndicator : (indicators.empty() ? engine::ObjRef() : indicators[0]),
            true);
    }
    // Any egg in the list will do, so hitTest looks for the one under the finger.
    if (addEggs)
        if (engine::GameObject* egg = hitTest(eggs)) {
            pickUpItem(*egg, &eggs);
            indicate(bowlIndicator, true);
        }
    if (milkPack && addMilk && isHit(milkPack.get())) {
        pickUpItem(*milkPack);
        indicate(bowlIndicator, true);
    }
    if (knife && useKnife && isHit(knife.get()))
        pickUpKnife();
    if (addButter)
        if (engine::GameObject* slice = hitTest(butterSlicesR)) {
            pickUpItem(*slice, &butterSlicesR);
            indicate(bowlIndicator, true);
        }
    if (takeLidOff && !ingredientsLid.empty() && isHit(ingredientsLid[0].get()))
        touchLid();
    if (flavourBottle && pourFlavour && isHit(flavourBottle.get())) {
        pickUpItem(*flavourBottle);
        indicate(bowlIndicator, true);
    }
    // Only the plate on the table, and only until the mixer comes: a poured
    // plate has no pieces left, and the others are not the chosen fruit.
    if (addFruit && !useMachine && index >= 0 &&
        static_cast<std::size_t>(index) < fruitPlate.size()) {
        // The range test above makes this access valid, but the entry itself may be empty, hence
        // the null test.
        engine::GameObject* plate = fruitPlate[static_cast<std::size_t>(index)].get();
        if (plate && isHit(plate)) {
            pickUpItem(*plate);
            indicate(bowlIndicator, true);
        }
    }
    if (whiskMachine && useMachine && isHit(whiskMachine.get()))
        pickUpMixer();
}

// Moves the held item first and then decides what the move means, in a fixed order: no movement,
// cutting, mixing, and last the drop table.
void MixingScript::OnTouchMoved() {
    engine::GameObject* item = selectedItem.get();
    if (!item)
        return;
    storePointerPosition();
    Vec3 to = location;
    if (cutSlice) {
        // Only the height follows the finger. With minY -1 and maxY 0, a finger at -1.5 puts the
        // knife at -1, which is low enough to cut.
        to = {item->position().x, std::clamp(location.y, minY, maxY), 0};
    } else if (mixIngredients) {
        // Only the sideways position follows the finger; the mixer keeps its height in the bowl.
        to = {std::clamp(location.x, minX, maxX), item->position().y, 0};
    }
    item->setPosition(to);
    // Compares the clamped position, not the finger's. With maxX 1, a finger going from 1.4 to 1.8
    // leaves the mixer at 1, which is no movement, so the loop stops.
    if (engine::distance(lastPosition, item->position()) == 0) {
        flow::stopLoop();
        // Cleared so that the whisk loop can start again when movement resumes.
        once = false;
        lastPosition = item->position();
        return;
    }
    if (item->name == "knife" && cutSlice) {
        // The height the knife was clamped to decides, not its position read
        // back through the transform, so reaching minY always cuts.
        if (to.y <= minY)
            cuttingStep(*item);
        return;
    }
    // The text must match the object's name in the scene exactly; the drop table relies on the
    // same spelling.
    if (item->name == "Mixier (4)" && mixIngredients) {
        mixingStep(*item);
        return;
    }
    // An accepted drop ends the frame here, since the item now belongs to its approach move.
    if (runDropTable(*item))
        return;
    if (item->name == "knife" || item->name == "Mixier (4)")
        return;
    lastPosition = item->position();
}

// Returns false, changing nothing, if the target or the bounds object is missing or the two do not
// overlap; the item then goes on following the finger. On a hit it returns true at once, while the
// move and the continuation are still to come.
bool MixingScript::tryDrop(engine::GameObject& item, const engine::GameObject* target,
                           const engine::GameObject* itemBounds, Vec3 to, float seconds,
                           void (MixingScript::*continuation)(engine::GameObject&),
                           const std::function<void()>& onHit) {
    if (!target || !itemBounds || !boundsOverlap(*target, *itemBounds))
        return false;
    acceptDrop(flow::DropEnd::handedOver());  // the approach move carries it on
    // Runs at the moment of contact, before the move, so hints vanish as soon as the item is let
    // go.
    if (onHit)
        onHit();
    // The move outlasts this call, so the item is held by reference and looked up again at the
    // end; if it is gone by then, the continuation is skipped.
    const engine::ObjRef ref(&item);
    engine::tween::move(item, to, seconds).then([this, ref, continuation] {
        if (engine::GameObject* it = ref.get())
            (this->*continuation)(*it);
    });
    return true;
}

// Finds the row for the held item, by name or by list membership, and tries its one target. The
// shovel and the spoon have two rows, chosen by pourFlour and pourSugar: first scoop, then pour.
bool MixingScript::runDropTable(engine::GameObject& item) {
    // Builds the contact action for a row. It keeps its own copy of the indicator, so it stays
    // valid after this helper returns.
    const auto hide = [this](const engine::ObjRef& o) { return [this, o] { indicate(o, false); }; };
    const engine::ObjRef firstIndicator = indicators.empty() ? engine::ObjRef() : indicators[0];
    const engine::GameObject* b0 = bowl.get();
    if (item.name == "shovel") {
        if (!pourFlour)
            return flour && tryDrop(item, flour.get(), shovelCollider.get(),
                                    mixing::besides(*flour, -0.25f, 1), 1,
                                    &MixingScript::flourScoop, hide(firstIndicator));
        return b0 && tryDrop(item, b0, shovelCollider.get(), mixing::besides(*b0, -1, 2), 1,
                             &MixingScript::flourPour, hide(bowlIndicator));
    }
    if (item.name == "spoon") {
        if (!pourSugar)
            return sugar &&
                   tryDrop(item, sugar.get(), spoonCollider.get(), mixing::besides(*sugar, 0.5f, 1),
                           1, &MixingScript::sugarScoop, hide(firstIndicator));
        return b0 && tryDrop(item, b0, spoonCollider.get(), mixing::besides(*b0, 1, 2.5f), 1,
                             &MixingScript::sugarPour, hide(bowlIndicator));
    }
    // Eggs, like the milk, slices, bottle and plates, are tested with their own bounds; the
    // shovel, spoon, knife and mixer use a separate part.
    if (inList(eggs, item))
        return b0 && tryDrop(item, b0, &item, mixing::besides(*b0, -1, 2), 0.6f,
                             &MixingScript::eggBreak, hide(bowlIndicator));
    if (item.name == "milk")
        return b0 && tryDrop(item, b0, &item, mixing::besides(*b0, -1, 2.5f), 1,
                             &MixingScript::milkPour, hide(bowlIndicator));
    if (item.name == "knife") {
        // Cut mode is handed to the cutting step before the table is read.
        engine::GameObject* slice = butterSlices.empty() ? nullptr : butterSlices[0].get();
        return slice && tryDrop(item, slice, blade.get(), mixing::besides(*slice, 0.5f, 1), 1,
                                &MixingScript::knifePlacing, hide(firstIndicator));
    }
    if (inList(butterSlicesR, item))
        return b0 && tryDrop(item, b0, &item, mixing::besides(*b0, 0, 1), 0.5f,
                             &MixingScript::butterSlice, hide(bowlIndicator));
    if (item.name == "flavourBottle")
        return b0 && tryDrop(item, b0, &item, mixing::besides(*b0, -1, 2.5f), 1,
                             &MixingScript::flavourPour, hide(bowlIndicator));
    if (inList(fruitPlate, item))
        return b0 && tryDrop(item, b0, &item, mixing::besides(*b0, 1.5f, 2.5f), 1,
                             &MixingScript::fruitPour, [this] {
                                 // Locks the fruit bar at contact, so that no other plate can be
                                 // chosen while this one pours.
                                 setBarButtons(false);
                                 indicate(bowlIndicator, false);
                             });
    if (item.name == "Mixier (4)")
        return b0 && tryDrop(item, b0, whisk.get(), kMixerLifted, 1, &MixingScript::mixerPlacing,
                             hide(bowlIndicator));
    return false;
}

void MixingScript::OnTouchEnded() {
    // Fetched before snapBack, because the shovel test at the end still needs to know which item
    // was held.
    engine::GameObject* item = selectedItem.get();
    if (!item)
        return;
    // Eggs and slices wait as a group: the whole group's animations restart.
    flow::DropEnd end;
    // An item in neither list leaves the group empty.
    if (inList(eggs, *item))
        end.group = eggs;
    else if (inList(butterSlicesR, *item))
        end.group = butterSlicesR;
    snapBack(end, [this] {
        if (!indicators.empty())
            indicate(indicators[0], false);
        indicate(bowlIndicator, false);
    });
    once = false;
    // Only a shovel caught during its slide is sent on to the table. Clearing the flag first keeps
    // a later release from starting the slide again.
    if (item == shovel.get() && slideInterrupted) {
        slideInterrupted = false;
        slideShovelIn(kSlideSeconds / 2);
    }
}

// --- shared steps ---

void MixingScript::indicate(const engine::ObjRef& indicator, bool on) {
    hint().show(indicator, on);
}

void MixingScript::completeAtBowl() {
    if (bowl)
        completeTask(*bowl);
}

void MixingScript::bind(engine::Binder<MixingScript>& b) {
    // The stop and selectedItem fields that MixingPlayer waits on are not in the list below; they
    // belong to the shared controller.
    bindControllerFields(b);
    // Each text is a contract with whatever looks the field up by name. MixingPlayer builds paths
    // such as "MixingScript.shovel", so renaming an entry here breaks its drag even though the
    // code still compiles.
    b.field("shovel", &MixingScript::shovel);
    b.field("shovelFlour", &MixingScript::shovelFlour);
    b.field("shovelCollider", &MixingScript::shovelCollider);
    b.field("spoon", &MixingScript::spoon);
    b.field("spoonCollider", &MixingScript::spoonCollider);
    b.field("spoonSugar", &MixingScript::spoonSugar);
    b.field("knife", &MixingScript::knife);
    b.field("blade", &MixingScript::blade);
    // MixingPlayer reads this limit and drags to 0.5 below it, for instance to -1.5 when minY is
    // -1, so that the clamp is sure to reach the cutting height.
    b.field("minY", &MixingScript::minY);
    b.field("maxY", &MixingScript::maxY);
    b.field("minX", &MixingScript::minX);
    b.field("maxX", &MixingScript::maxX);
    b.field("flourSack", &MixingScript::flourSack);
    b.field("sugarPot", &MixingScript::sugarPot);
    b.field("eggsPack", &MixingScript::eggsPack);
    b.field("flour", &MixingScript::flour);
    b.field("sugar", &MixingScript::sugar);
    b.field("milkPack", &MixingScript::milkPack);
    b.field("butter", &MixingScript::butter);
    b.field("eggs", &MixingScript::eggs);
    b.field("butterSlices", &MixingScript::butterSlices);
    b.field("butterSlicesR", &MixingScript::butterSlicesR);
    b.field("butterSlicesR1", &MixingScript::butterSlicesR1);
    b.field("flavourBottle", &MixingScript::flavourBottle);
    b.field("flavourBottleSprite", &MixingScript::flavourBottleSprite);
    b.field("ingredientsLid", &MixingScript::ingredientsLid);
    b.field("lidAnim", &MixingScript::lidAnim);
    b.field("eggCrack", &MixingScript::eggCrack);
    b.field("eggYoke", &MixingScript::eggYoke);
    b.field("beatingMixture", &MixingScript::beatingMixture);
    b.field("mixture", &MixingScript::mixture);
    b.field("fruitPlate", &MixingScript::fruitPlate);
    b.field("banana", &MixingScript::banana);
    b.field("apple", &MixingScript::apple);
    b.field("mango", &MixingScript::mango);
    b.field("strawberry", &MixingScript::strawberry);
    b.field("cherry", &MixingScript::cherry);
    b.field("bowl", &MixingScript::bowl);
    b.field("ingredientsInBowl", &MixingScript::ingredientsInBowl);
    b.field("whiskMachine", &MixingScript::whiskMachine);
    b.field("whisk", &MixingScript::whisk);
    b.field("audioClipList", &MixingScript::audioClipList);
    b.field("whiskSound", &MixingScript::whiskSound);
    b.field("lidOffSound", &MixingScript::lidOffSound);
    b.field("effectPS", &MixingScript::effectPS);
    b.field("fruitEffectPS", &MixingScript::fruitEffectPS);
    b.field("indicators", &MixingScript::indicators);
    b.field("bowlIndicator", &MixingScript::bowlIndicator);
    b.field("lidIndicators", &MixingScript::lidIndicators);
    b.field("scrollImage", &MixingScript::scrollImage);
    b.field("barButtons", &MixingScript::barButtons);
    b.field("buttonPressed", &MixingScript::buttonPressed);
    // The state, readable by its names.
    b.field("prePosition", &MixingScript::prePosition);
    b.field("eggPosition", &MixingScript::eggPosition);
    b.field("once", &MixingScript::once);
    // MixingPlayer repeats its egg, cutting and butter steps for as long as addEggs, useKnife and
    // addButter stay set.
    b.field("useShovel", &MixingScript::useShovel);
    b.field("useSpoon", &MixingScript::useSpoon);
    b.field("addEggs", &MixingScript::addEggs);
    b.field("addMilk", &MixingScript::addMilk);
    b.field("useKnife", &MixingScript::useKnife);
    b.field("pourFlour", &MixingScript::pourFlour);
    b.field("pourSugar", &MixingScript::pourSugar);
    b.field("cutSlice", &MixingScript::cutSlice);
    b.field("addButter", &MixingScript::addButter);
    b.field("takeLidOff", &MixingScript::takeLidOff);
    b.field("pourFlavour", &MixingScript::pourFlavour);
    b.field("useMachine", &MixingScript::useMachine);
    b.field("mixIngredients", &MixingScript::mixIngredients);
    b.field("a", &MixingScript::a);
    b.field("b", &MixingScript::b);
    b.field("index", &MixingScript::index);
    b.field("num", &MixingScript::num);
    b.field("addFruit", &MixingScript::addFruit);
    b.operation("resetValue", &MixingScript::resetValue);
    b.operation("fruitOptionPressed", &MixingScript::fruitOptionPressed);
}

}  // namespace scenes
