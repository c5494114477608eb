#include "scenes/flavour/FlavourSelection.h"

#include "engine/Engine.h"
#include "engine/platform/Device.h"
#include "flow/AdvertisingService.h"
#include "flow/GameManager.h"
#include "flow/RandomChoice.h"
#include "flow/SoundManager.h"

namespace scenes {
namespace {

constexpr float kAspect = 1.7708334f;

void playThroughHub(const engine::AudioClip* clip) {
    if (flow::SoundManager* hub = flow::SoundManager::instance)
        hub->PlayEffect(clip);
}

}  // namespace

void FlavourSelection::start() {
    engine::Engine& e = engine::Engine::get();
    e.camera().aspect = kAspect;
    // The loading screen hid the banner; this scene shows it again.
    if (flow::GameManager::isBannerHide) {
        if (flow::AdvertisingService* ads = flow::advertising())
            ads->showBanner();
        flow::GameManager::isBannerHide = false;
    }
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
    // An empty list is skipped rather than trusted: the press must still count.
    if (auto* clip = flow::randomElement(audioClipList))
        playThroughHub(*clip);
    if (auto* effect = flow::randomElement(effects); effect && effect->get())
        effect->get()->play();
    startRoutine(playCheerSound());
}

void FlavourSelection::cheerSound() {
    if (auto* clip = flow::randomElement(cheerUpSounds))
        playThroughHub(*clip);
}

engine::Routine FlavourSelection::playCheerSound() {
    co_await engine::wait(0.5f);
    cheerSound();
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
