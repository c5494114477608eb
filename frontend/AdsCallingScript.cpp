/*
 * Passes button presses on to the shared advertising service and counts how rewarded
 * advertisements end. Each request looks up MobAdsNetwork::instance at the moment of the press and
 * does nothing to the service when there is none. A rewarded request hands over two callbacks,
 * which come back to RewardSuccessfull or RewardFailed and update a number and its label.
 */
#include "frontend/AdsCallingScript.h"

#include <string>

#include "frontend/MobAdsNetwork.h"

namespace frontend {
namespace {

// A panel without this label still counts: the caller has raised the number before the text is
// looked up.
void showCount(const engine::Ref<engine::Text>& text, int count) {
    if (engine::Text* t = text.get())
        t->text = std::to_string(count);
}

}  // namespace

void AdsCallingScript::InitializeAds() {
    if (MobAdsNetwork* ads = MobAdsNetwork::instance)
        ads->InitializeAds();
    // The labels are set to zero even when there is no service to initialize.
    if (engine::Text* t = successCount.get())
        t->text = "0";
    if (engine::Text* t = failCOunt.get())
        t->text = "0";
}

void AdsCallingScript::ShowIntersitial() {
    if (MobAdsNetwork* ads = MobAdsNetwork::instance)
        ads->ShowInterstitial();
}

void AdsCallingScript::ShowBanner() {
    if (MobAdsNetwork* ads = MobAdsNetwork::instance)
        ads->showBanner();
}

void AdsCallingScript::HideBanner() {
    if (MobAdsNetwork* ads = MobAdsNetwork::instance)
        ads->HideBanner();
}

void AdsCallingScript::ShowRewardedAd() {
    MobAdsNetwork* ads = MobAdsNetwork::instance;
    // Without a service neither callback is set up, so neither counter changes.
    if (!ads)
        return;
    // The panel may be gone when the advertisement answers.
    const engine::Ref<AdsCallingScript> self(this);
    // The callbacks hold a Ref rather than a bare `this`, and each resolves it when called; an
    // outcome that arrives after the panel is gone is dropped.
    ads->ShowRewardedAd(
        [self] {
            if (AdsCallingScript* panel = self.get())
                panel->RewardSuccessfull();
        },
        [self] {
            if (AdsCallingScript* panel = self.get())
                panel->RewardFailed();
        });
}

void AdsCallingScript::RewardSuccessfull() {
    // Raised before it is shown, so the first reward turns 0 into 1 and displays "1".
    showCount(successCount, ++success);
}

void AdsCallingScript::RewardFailed() {
    showCount(failCOunt, ++fails);
}

// The strings are separate from the C++ names, so a renamed member keeps its bound name until the
// string changes too. The two reward handlers are bound as well, so calling them by name counts
// without an advertisement.
void AdsCallingScript::bind(engine::Binder<AdsCallingScript>& b) {
    b.field("success", &AdsCallingScript::success);
    b.field("fails", &AdsCallingScript::fails);
    b.field("successCount", &AdsCallingScript::successCount);
    b.field("failCOunt", &AdsCallingScript::failCOunt);
    b.operation("InitializeAds", &AdsCallingScript::InitializeAds);
    b.operation("ShowIntersitial", &AdsCallingScript::ShowIntersitial);
    b.operation("ShowBanner", &AdsCallingScript::ShowBanner);
    b.operation("HideBanner", &AdsCallingScript::HideBanner);
    b.operation("ShowRewardedAd", &AdsCallingScript::ShowRewardedAd);
    b.operation("RewardSuccessfull", &AdsCallingScript::RewardSuccessfull);
    b.operation("RewardFailed", &AdsCallingScript::RewardFailed);
}

}  // namespace frontend
