#include "scenes/flavour/FlavourSelection.h"

#include "engine/Engine.h"
#include "engine/platform/Device.h"
#include "flow/AdvertisingService.h"
#include "flow/GameManager.h"
#include "flow/GoToSceneScript.h"
#include "flow/SoundManager.h"

namespace scenes {
namespace {

constexpr float kAspect = 1.7708334f;

}  // namespace

void FlavourSelection::start() {
    engine::Engine& e = engine::Engine::get();
    e.camera().aspect = kAspect;
    // The loading screen hid the banner; this scene shows it again.
    flow::showBannerAgain();
    flow::GameManager::showAds = e.device().online;
}

void FlavourSelection::flavourBottlePressed(int i) {
    choice = i;
}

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

void FlavourSelection::bind(engine::Binder<FlavourSelection>& b) {
    b.field("audioClipList", &FlavourSelection::audioClipList);
    b.field("cheerUpSounds", &FlavourSelection::cheerUpSounds);
    b.field("effectPS", &FlavourSelection::effectPS);
    b.field("effectPS1", &FlavourSelection::effectPS1);
    b.field("effectPS2", &FlavourSelection::effectPS2);
    b.field("effectPS3", &FlavourSelection::effectPS3);
    b.staticField("choice", &choice);
    b.operation("flavourBottlePressed", &FlavourSelection::flavourBottlePressed);
    b.operation("playSound", &FlavourSelection::playSound);
    b.operation("playSound1", &FlavourSelection::playSound1);
    b.operation("playSound2", &FlavourSelection::playSound2);
    b.operation("playSound3", &FlavourSelection::playSound3);
    b.operation("cheerSound", &FlavourSelection::cheerSound);
}

}  // namespace scenes
