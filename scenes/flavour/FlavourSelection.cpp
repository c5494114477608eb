/*
 * Stores the chosen flavour and stages the answer to each press. flavourBottlePressed takes the
 * bottle's number, which is also its index in bottles and spots, and moves the bounce, glow and
 * hints to match. Sounds and particles come separately, through the playSound operations that bind
 * exposes beside it.
 */
#include "scenes/flavour/FlavourSelection.h"

#include "engine/Engine.h"
#include "engine/platform/Device.h"
#include "engine/tween/Tween.h"
#include "flow/AdvertisingService.h"
#include "flow/GameManager.h"
#include "flow/GoToSceneScript.h"
#include "flow/SoundManager.h"

namespace scenes {
namespace {

const engine::ObjRef* at(const std::vector<engine::ObjRef>& list, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < list.size() ? &list[static_cast<std::size_t>(i)]
                                                               : nullptr;
}

constexpr float kBounceScale = 1.12f;
constexpr float kBounceUpSeconds = 0.12f;
constexpr float kBounceDownSeconds = 0.18f;

}  // namespace

void FlavourSelection::start() {
    // The loading screen hid the banner; this scene shows it again.
    flow::showBannerAgain();
    // Read once at the start of the scene; going online or offline later does not change it here.
    flow::GameManager::showAds = engine::Engine::get().device().online;
    flow::Hints::of(hints).pointAtEach(spots);
}

// May be called again for another bottle: the new number replaces the old and the glow moves. A
// number outside the lists is still stored, but gives no bounce and a null glow target.
void FlavourSelection::flavourBottlePressed(int i) {
    choice = i;
    bounce(i);
    flow::Hints& h = flow::Hints::of(hints);
    h.pointAt(nullptr);
    const engine::ObjRef* spot = at(spots, i);
    h.glowOn(spot ? spot->get() : nullptr);
    h.pointAtNextButton();
}

// Grows the bottle to 1.12 in 0.12 seconds and brings it back in 0.18, 0.3 in all. Stopping older
// tweens and resetting the scale gives a quick second press the same starting size.
void FlavourSelection::bounce(int i) {
    const engine::ObjRef* bottle = at(bottles, i);
    if (!bottle || !*bottle)
        return;
    engine::GameObject& b = **bottle;
    engine::Engine::get().tweens().killAll(b);
    b.localScale = {1, 1, 1};
    const engine::ObjRef ref(&b);
    engine::tween::scale(b, kBounceScale, kBounceUpSeconds).then([ref] {
        // The bottle may be gone by the time the first leg ends.
        if (ref)
            engine::tween::scale(*ref, 1.0f, kBounceDownSeconds);
    });
}

// The four playSound operations differ only in their particle list; celebrate adds the shared
// clips and cheers.
void FlavourSelection::playSound() {
    celebrate(effectPS);
}
void FlavourSelection::playSound1() {
    celebrate(effectPS1);
}
void FlavourSelection::playSound2() {
    celebrate(effectPS2);
}
void FlavourSelection::playSound3() {
    celebrate(effectPS3);
}

void FlavourSelection::celebrate(const std::vector<engine::Ref<engine::ParticleSystem>>& effects) {
    flow::celebrate(*this, audioClipList, effects, cheerUpSounds);
}

void FlavourSelection::cheerSound() {
    flow::playRandomEffect(cheerUpSounds);
}

// choice is bound as a static, by its address and not through a member pointer. The autoplay
// player waits for it to equal the bottle it clicked, so it must hold the plain bottle number.
void FlavourSelection::bind(engine::Binder<FlavourSelection>& b) {
    b.field("audioClipList", &FlavourSelection::audioClipList);
    b.field("cheerUpSounds", &FlavourSelection::cheerUpSounds);
    b.field("effectPS", &FlavourSelection::effectPS);
    b.field("effectPS1", &FlavourSelection::effectPS1);
    b.field("effectPS2", &FlavourSelection::effectPS2);
    b.field("effectPS3", &FlavourSelection::effectPS3);
    b.field("bottles", &FlavourSelection::bottles);
    b.field("spots", &FlavourSelection::spots);
    b.field("hints", &FlavourSelection::hints);
    b.staticField("choice", &choice);
    b.operation("flavourBottlePressed", &FlavourSelection::flavourBottlePressed);
    b.operation("playSound", &FlavourSelection::playSound);
    b.operation("playSound1", &FlavourSelection::playSound1);
    b.operation("playSound2", &FlavourSelection::playSound2);
    b.operation("playSound3", &FlavourSelection::playSound3);
    b.operation("cheerSound", &FlavourSelection::cheerSound);
}

}  // namespace scenes
