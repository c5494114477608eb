#include "frontend/UIEffectAndAdsScript.h"

#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Device.h"
#include "engine/platform/Settings.h"
#include "engine/scene/SceneManager.h"
#include "flow/AdvertisingService.h"
#include "flow/GameManager.h"
#include "flow/SceneNames.h"
#include "flow/SceneObjects.h"
#include "frontend/ConcentAndPolicy.h"
#include "frontend/MobAdsNetwork.h"
#include "frontend/ParentsGate.h"

namespace frontend {

using engine::setShown;
namespace {

constexpr float kPopUpDelay = 1.0f;
constexpr float kSilenced = 0.0f;
constexpr float kAfterPopUp = 0.5f;
constexpr int kNoticeDismissed = 1;

bool deviceOnline() {
    return engine::Engine::get().device().online;
}

void setTimeScale(float scale) {
    engine::Engine::get().time().timeScale = scale;
}

/// Every audio source of the scene except the kept music and the sound hub,
/// which keep playing whatever the pop-up does.
void setSceneVolumes(float volume) {
    engine::Engine::get().world().forEach([volume](engine::GameObject& o) {
        if (o.isTemplate || o.name == "BGMusic" || o.name == "SoundManager")
            return;
        for (engine::AudioSource* source : o.getAll<engine::AudioSource>()) {
            source->volume = volume;
            source->applyVolume();
        }
    });
}

}  // namespace

void UIEffectAndAdsScript::start() {
    engine::Engine& e = engine::Engine::get();
    e.input().multiTouch = true;
    if (flow::sceneNumberForName(e.scenes().activeScene()) == flow::kMainMenuSceneNumber) {
        startAdvertisingIfOnline();
        hideButtons();
        // Only 1 means the notice was dismissed. Any other value (a damaged
        // settings file) asks again, so the menu can never stay without its
        // buttons; dismissing the notice then stores 1 over it.
        if (e.settings().getInt(kConsentKey) == kNoticeDismissed)
            restoreButtons();
        else if (flow::GameManager::showPopUp)
            startRoutine(popUpRoutine());
    }
    flow::GameManager::showAds = deviceOnline() && showConsoliAds;
    updateBanner();
}

void UIEffectAndAdsScript::startAdvertisingIfOnline() {
    if (!deviceOnline())
        return;
    // "ConsentSet" is written only by a grown-up's answer in the consent
    // panel: left absent, the question comes back at the next start, and
    // meanwhile every request goes out as if declined.
    if (MobAdsNetwork* ads = MobAdsNetwork::instance)
        ads->InitializeAds();
    flow::GameManager::mobAdsInitialized = true;
}

void UIEffectAndAdsScript::updateBanner() {
    if (!flow::GameManager::mobAdsInitialized)
        return;
    if (showBannerAd)
        flow::showBannerAgain();
    else
        flow::hideBannerForNow();
}

void UIEffectAndAdsScript::hideButtons() {
    flow::hideAll(UIButtons, buttonsWhichAreFalse);
}

void UIEffectAndAdsScript::restoreButtons() {
    flow::showAllBut(UIButtons, buttonsWhichAreFalse);
}

engine::Routine UIEffectAndAdsScript::popUpRoutine() {
    co_await engine::wait(kPopUpDelay);
    setSceneVolumes(kSilenced);
    setShown(personalizeObjectPopUp, true);
    setShown(websiteButton, false);
    setShown(exitPopUp, false);
    setTimeScale(0);
}

void UIEffectAndAdsScript::PrivacyPolicyButtonPressed() {
    hideButtons();
    setShown(personalizeObjectPopUp, true);
    setShown(exitPopUp, false);
}

void UIEffectAndAdsScript::PrivacyPolicyPopUpButtonPressed() {
    setShown(personalizeObjectPopUp, false);
    setShown(websiteButton, true);
    restoreButtons();
    setShown(exitPopUp, true);
    engine::Engine::get().settings().setInt(kConsentKey, kNoticeDismissed);
    setTimeScale(1);
    setSceneVolumes(kAfterPopUp);
}

void UIEffectAndAdsScript::WebsiteButtonPressed() {
    // Outside the game: a grown-up passes the gate first. The engine opens
    // the link itself (never through a shell).
    const std::string link = websiteLink;
    ParentsGate::ask([link] { engine::Engine::get().device().openURL(link); });
}

void UIEffectAndAdsScript::bind(engine::Binder<UIEffectAndAdsScript>& b) {
    b.field("personalizeObjectPopUp", &UIEffectAndAdsScript::personalizeObjectPopUp);
    b.field("UIButtons", &UIEffectAndAdsScript::UIButtons);
    b.field("buttonsWhichAreFalse", &UIEffectAndAdsScript::buttonsWhichAreFalse);
    b.field("showBannerAd", &UIEffectAndAdsScript::showBannerAd);
    b.field("showConsoliAds", &UIEffectAndAdsScript::showConsoliAds);
    b.field("exitPopUp", &UIEffectAndAdsScript::exitPopUp);
    b.field("websiteButton", &UIEffectAndAdsScript::websiteButton);
    b.field("websiteLink", &UIEffectAndAdsScript::websiteLink);
    b.operation("PrivacyPolicyButtonPressed", &UIEffectAndAdsScript::PrivacyPolicyButtonPressed);
    b.operation("PrivacyPolicyPopUpButtonPressed",
                &UIEffectAndAdsScript::PrivacyPolicyPopUpButtonPressed);
    b.operation("WebsiteButtonPressed", &UIEffectAndAdsScript::WebsiteButtonPressed);
}

}  // namespace frontend
