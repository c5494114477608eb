/*
 * Dresses the scene once from the run's stored choices, then counts bites. start colours the cake,
 * sets the decorations and the chef's outfit and points the hint at the first bite spot. After
 * that each press that update lets through goes to OnTouchBegin and, if it lands on the cake's
 * collider, to takeBite. Enough bites start the nextScene routine, which brings out the end
 * buttons. The choices are only read here, so they must be in flow::runState before start runs.
 */
#include "scenes/final/FinalScript.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/content/SceneLoader.h"
#include "flow/BackKey.h"
#include "flow/Flavours.h"
#include "flow/GoToSceneScript.h"
#include "flow/RunState.h"
#include "flow/SceneObjects.h"
#include "flow/SoundManager.h"

namespace scenes {
namespace {

/// The opaque white that makes a chosen decoration visible.
constexpr engine::Color kShown{1, 1, 1, 1};

/// The look stored for a part, or null when nothing (or nothing drawable) was chosen.
const engine::Sprite* lookFor(const std::vector<const engine::Sprite*>& looks, int choice) {
    // Numbers outside the list give null instead of reading past it: with three looks, 2 gives the
    // last one, while 3 and -1 give null. An entry can itself be null, so callers test the result
    // either way.
    return choice >= 0 && static_cast<std::size_t>(choice) < looks.size()
               ? looks[static_cast<std::size_t>(choice)]
               : nullptr;
}

}  // namespace

void FinalScript::start() {
    counter = 0;
    const engine::Color flavour = flow::flavourColour(flow::runState().flavourChoice);
    for (const auto& part : cakeParts)
        if (part)
            part->color = flavour;
    decorateCake();
    dressChef();
    spot = 0;
    if (!biteSpots.empty())
        hint().pointAt(biteSpots.front().get());
}

// Goes round biteSpots in a ring: with three spots the hint visits 0, 1, 2 and then 0 again. The
// early return also keeps the modulo from dividing by zero.
void FinalScript::pointAtNextSpot() {
    if (biteSpots.empty())
        return;
    spot = (spot + 1) % biteSpots.size();
    hint().pointAt(biteSpots[spot].get());
}

void FinalScript::decorateCake() {
    const flow::DecorationChoices& chosen = flow::runState().decoration;
    // The rows refer to this object's own fields and copy nothing, so the table is only good
    // within this call.
    struct Part {
        const engine::Ref<engine::SpriteRenderer>& object;
        const std::vector<const engine::Sprite*>& looks;
        int choice;
    };
    const Part parts[] = {{lipstick, lipstickSprites, chosen.lipstickNum},
                          {necklace, necklaceSprites, chosen.necklaceNum},
                          {crown, crownSprites, chosen.crownNum},
                          {hairstyle, hairstyleSprites, chosen.hairstyleNum},
                          {dress, dressSprites, chosen.dressNum},
                          {candle, candleSprites, chosen.candleNum}};
    for (const Part& p : parts) {
        // Never chosen: the part keeps its authored look.
        const engine::Sprite* look = lookFor(p.looks, p.choice);
        // Sprite and colour change together or not at all, so a part authored transparent stays
        // unseen when no look was chosen for it.
        if (!look || !p.object)
            continue;
        p.object->sprite = look;
        p.object->color = kShown;
    }
    const int hair = chosen.hairstyleNum;
    // Without a chosen hairstyle both back parts stay as authored. Otherwise one is shown and the
    // other hidden: styles 0 and 1 use backSide, any other number uses backside1.
    if (hair == -1)
        return;
    const bool longHair = hair == 0 || hair == 1;
    if (longHair && backSide)
        if (const engine::Sprite* back = lookFor(backSideSprite, hair))
            backSide->sprite = back;
    // Shown for long hair even when backSideSprite has no look for the style; the authored sprite
    // then stays.
    engine::setShown(backSide.ref(), longHair);
    engine::setShown(backside1, !longHair);
}

// Works like decorateCake without the colour step. The stored numbers are indexes into the
// dress-up racks, so each list here must keep its rack's order: shirtNum 2 means dresses[2] there
// and shirtSprite[2] here.
void FinalScript::dressChef() {
    const flow::DressUpChoices& chosen = flow::runState().dressUp;
    struct Part {
        const engine::Ref<engine::SpriteRenderer>& object;
        const std::vector<const engine::Sprite*>& looks;
        int choice;
    };
    const Part parts[] = {{hat, hatSprite, chosen.hatNum},
                          {apron, apronSprite, chosen.apronNum},
                          {shirt, shirtSprite, chosen.shirtNum},
                          {shoes, shoesSprite, chosen.shoesNum}};
    // The outfit keeps its own colours.
    for (const Part& p : parts)
        if (const engine::Sprite* look = lookFor(p.looks, p.choice); look && p.object)
            p.object->sprite = look;
}

// Does not call the base update, so only the press itself is passed on: a finger held or dragged
// over the cake takes one bite, not one per frame.
void FinalScript::update() {
    // Under the back key's pop-up (or any pause) the game stands still: no bites.
    if (flow::backkey::pausesTheScene() || engine::Engine::get().time().timeScale == 0)
        return;
    if (engine::Engine::get().input().pointerPressed())
        OnTouchBegin();
}

// The position is stored first because both the hit test and the place of the bite mark read
// location.
void FinalScript::OnTouchBegin() {
    storePointerPosition();
    if (flow::colliderContains(cake.object(), location))
        takeBite();
}

// Every call counts as one bite. Without a template, or if the copy fails, only the visible mark
// is lost; the munch, the hint's move and the count go on.
void FinalScript::takeBite() {
    if (engine::GameObject* mark = spriteMask.get()) {
        engine::Engine& e = engine::Engine::get();
        if (engine::GameObject* bite = engine::SceneLoader::instantiate(e, *mark, nullptr)) {
            bite->setPosition(location);
            bite->localRotation = 0;
        }
    }
    flow::playEffect(eat);
    pointAtNextSpot();
    // Fewer than one bite would never bring the buttons, and a count already
    // past the number (lowered while eating) must still end.
    const int needed = std::max(1, numberOfTimesToEat);
    // The count goes back to 0 before the routine starts, so later bites make a new round: with
    // five needed, the fifth and the tenth both start nextScene, and bites() never shows 5 to
    // other classes.
    if (++counter >= needed) {
        counter = 0;
        startRoutine(nextScene());
    }
}

// takeBite does not wait for this routine. update keeps reading presses during the pause, so bites
// can still land and count towards the next round before the buttons show.
engine::Routine FinalScript::nextScene() {
    co_await engine::wait(1.0f);
    engine::setShown(homeButton, true);
    engine::setShown(replayButton, true);
    // The cake is eaten: the arrow goes to the home button.
    hint().clear();
    hint().pointAtNextButton();
}

// Shares its clips and cheers with playSound1; only the particle list differs.
void FinalScript::playSound() {
    flow::celebrate(*this, audioClipList, effectPS, cheerUpSounds);
}

void FinalScript::playSound1() {
    flow::celebrate(*this, audioClipList, effect1PS, cheerUpSounds);
}

void FinalScript::cheerSound() {
    flow::playRandomEffect(cheerUpSounds);
}

// The strings are the names used from outside: playFinal, for one, reads FinalScript.homeButton,
// FinalScript.cake and FinalScript.numberOfTimesToEat. A member can be renamed freely, its string
// only together with its users.
void FinalScript::bind(engine::Binder<FinalScript>& b) {
    bindControllerFields(b);
    b.field("lipstick", &FinalScript::lipstick);
    b.field("necklace", &FinalScript::necklace);
    b.field("crown", &FinalScript::crown);
    b.field("hairstyle", &FinalScript::hairstyle);
    b.field("dress", &FinalScript::dress);
    b.field("candle", &FinalScript::candle);
    b.field("backSide", &FinalScript::backSide);
    b.field("backside1", &FinalScript::backside1);
    b.field("lipstickSprites", &FinalScript::lipstickSprites);
    b.field("necklaceSprites", &FinalScript::necklaceSprites);
    b.field("crownSprites", &FinalScript::crownSprites);
    b.field("hairstyleSprites", &FinalScript::hairstyleSprites);
    b.field("dressSprites", &FinalScript::dressSprites);
    b.field("candleSprites", &FinalScript::candleSprites);
    b.field("backSideSprite", &FinalScript::backSideSprite);
    b.field("hat", &FinalScript::hat);
    b.field("apron", &FinalScript::apron);
    b.field("shirt", &FinalScript::shirt);
    b.field("shoes", &FinalScript::shoes);
    b.field("hatSprite", &FinalScript::hatSprite);
    b.field("apronSprite", &FinalScript::apronSprite);
    b.field("shirtSprite", &FinalScript::shirtSprite);
    b.field("shoesSprite", &FinalScript::shoesSprite);
    b.field("cakeParts", &FinalScript::cakeParts);
    b.field("cake", &FinalScript::cake);
    b.field("spriteMask", &FinalScript::spriteMask);
    b.field("eat", &FinalScript::eat);
    b.field("numberOfTimesToEat", &FinalScript::numberOfTimesToEat);
    b.field("counter", &FinalScript::counter);
    b.field("homeButton", &FinalScript::homeButton);
    b.field("replayButton", &FinalScript::replayButton);
    b.field("biteSpots", &FinalScript::biteSpots);
    b.field("audioClipList", &FinalScript::audioClipList);
    b.field("cheerUpSounds", &FinalScript::cheerUpSounds);
    b.field("effectPS", &FinalScript::effectPS);
    b.field("effect1PS", &FinalScript::effect1PS);
    b.operation("playSound", &FinalScript::playSound);
    b.operation("playSound1", &FinalScript::playSound1);
    b.operation("cheerSound", &FinalScript::cheerSound);
}

}  // namespace scenes
