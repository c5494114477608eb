/*
 * Runs the game's advertisements through the SDK, from first initialisation to showing them. Once
 * the SDK reports that it is ready, the kinds switched on start loading, and every load takes a
 * fresh request that reflects the stored consent. Interstitials move through their list of units,
 * while the rewarded advertisement reloads its single unit. The show operations use only what has
 * been loaded so far, so nothing waits on the network. Callbacks that touch the service go through
 * a guard tied to its lifetime.
 */
#include "frontend/MobAdsNetwork.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/Settings.h"
#include "frontend/ConcentAndPolicy.h"

namespace frontend {
namespace {

/// Wraps a member call so it is skipped once the service is gone.
template <class Fn>
auto guarded(const std::shared_ptr<MobAdsNetwork*>& self, Fn fn) {
    // The callback holds only a weak pointer, so it does not prolong the life of `self_`. When the
    // service is destroyed, `self_` goes with it, lock() yields null and a late event is dropped
    // instead of reaching a dead object.
    return [weak = std::weak_ptr<MobAdsNetwork*>(self), fn](auto&&... args) {
        if (auto s = weak.lock())
            fn(**s, std::forward<decltype(args)>(args)...);
    };
}

// Consent needs the key to exist and to hold exactly 1. A missing answer therefore counts as a
// refusal whatever getInt would return for it, and so does a stored 0 or 2.
bool playerConsents() {
    engine::Settings& s = engine::Engine::get().settings();
    const char* key = ConcentAndPolicy::kConsentSetKey;
    return s.hasKey(key) && s.getInt(key) == 1;
}

}  // namespace

MobAdsNetwork::~MobAdsNetwork() {
    // Only the registered service clears the pointers. A duplicate turned away in awake() is
    // destroyed too, and must leave the live service registered.
    if (instance == this) {
        instance = nullptr;
        flow::setAdvertising(nullptr);
    }
}

void MobAdsNetwork::awake() {
    if (instance) {
        object().world().destroy(&object());
        return;
    }
    // Only a root object can be kept across scene loads.
    object().setParent(nullptr);
    object().keepOnLoad = true;
    instance = this;
    flow::setAdvertising(this);
}

void MobAdsNetwork::start() {
    // A duplicate waiting to be destroyed stays silent here.
    if (instance != this || initialized)
        return;
    if (PackageName.empty())
        engine::log::error("Enter a valid package name in inspector view!");
    else
        engine::log::info("Package Name IS :" + PackageName);
}

engine::ads::AdRequest MobAdsNetwork::buildRequest() const {
    engine::ads::AdRequest r;
    r.keywords.push_back("game");
    // Read at every request, so a change of consent counts from the next one.
    if (!playerConsents())
        r.extras["npa"] = "1";
    return r;
}

void MobAdsNetwork::InitializeAds() {
    if (initialized)
        return;
    engine::ads::AdSdk& sdk = engine::ads::sdk();
    // Consent is handed over before initialisation begins, so the SDK has the answer from the
    // outset. Loading waits for the callback.
    sdk.setMediationConsent(playerConsents());
    sdk.initialize(guarded(self_, [](MobAdsNetwork& m) { m.onInitialized(); }));
}

void MobAdsNetwork::onInitialized() {
    initialized = true;
    // A kind switched off is never created. Its pointer stays null, which the show and hide
    // operations check for.
    if (intersitialUsed)
        loadInterstitial(0);
    if (bannerUsed)
        loadBanner();
    if (rewardedAdUsed)
        loadRewarded();
    // Matches the unit 0 requested directly above. With three units the following loads use 1, 2,
    // then 0 again; from the default of -1 the next step would pick unit 0 a second time.
    interstitialCounter = 0;
    engine::ads::sdk().setPauseOnBackground(true);
}

void MobAdsNetwork::loadBanner() {
    using engine::log::info;
    banner_ = engine::ads::sdk().createBanner(BannerID, engine::ads::AdPosition::Top);
    // Listeners are attached before load(), so an early event is not missed. These only write to
    // the log and capture nothing, so they need no guard.
    engine::ads::AdListener& l = banner_->listener;
    l.onLoaded = [] { info("HandleAdLoaded event received"); };
    l.onFailedToLoad = [](const std::string& message) {
        info("HandleFailedToReceiveAd event received with message: " + message);
    };
    l.onOpening = [] { info("HandleAdOpened event received"); };
    l.onClosed = [] { info("HandleAdClosed event received"); };
    l.onLeftApplication = [] { info("HandleAdLeftApplication event received"); };
    banner_->load(buildRequest());
}

void MobAdsNetwork::loadInterstitial(int id) {
    using engine::log::info;
    if (InterstitialIds.empty())
        return;  // nothing to load; never loop looking for a unit
    // An index outside the list is replaced through the counter, which always lands inside a
    // non-empty list, so this detour happens at most once. With two units, id 5 and the counter at
    // 1, the counter wraps to 0 and unit 0 is loaded.
    if (id < 0 || id >= static_cast<int>(InterstitialIds.size())) {
        loadNextInterstitial();
        return;
    }
    interstitial_ =
        engine::ads::sdk().createInterstitial(InterstitialIds[static_cast<std::size_t>(id)]);
    engine::ads::AdListener& l = interstitial_->listener;
    l.onLoaded = [] { info("HandleInterstitialLoaded event received"); };
    l.onFailedToLoad = guarded(self_, [](MobAdsNetwork& m, const std::string& message) {
        info("HandleInterstitialFailedToLoad event received with message: " + message);
        m.interstitial_->listener = {};
        m.loadNextInterstitial();
    });
    l.onOpening = [] { info("HandleInterstitialOpened event received"); };
    // Closing starts loading the next unit, so that another interstitial can be ready for a later
    // ShowInterstitial().
    l.onClosed = guarded(self_, [](MobAdsNetwork& m) {
        info("HandleInterstitialClosed event received");
        m.interstitial_->listener = {};
        m.loadNextInterstitial();
    });
    l.onLeftApplication = [] { info("HandleInterstitialLeftApplication event received"); };
    interstitial_->load(buildRequest());
}

void MobAdsNetwork::loadNextInterstitial() {
    // The identifiers are used in turn, wrapping from the last to the first.
    ++interstitialCounter;
    if (interstitialCounter < 0 || interstitialCounter >= static_cast<int>(InterstitialIds.size()))
        interstitialCounter = 0;
    loadInterstitial(interstitialCounter);
}

void MobAdsNetwork::loadRewarded() {
    using engine::log::info;
    // There is a single rewarded unit, so reloading asks for the same identifier again and needs
    // no counter.
    rewarded_ = engine::ads::sdk().createRewarded(RewardedVideoId);
    engine::ads::AdListener& l = rewarded_->listener;
    l.onLoaded = [] { info("RewardedAdLoaded event received"); };
    l.onFailedToLoad = guarded(self_, [](MobAdsNetwork& m, const std::string& message) {
        info("RewardedAdFailedToLoad event received with message: " + message);
        m.rewarded_->listener = {};
        m.loadRewarded();
    });
    l.onOpening = [] { info("RewardedAdOpening event received"); };
    l.onFailedToShow = guarded(self_, [](MobAdsNetwork& m, const std::string& message) {
        info("RewardedAdFailedToShow event received with message: " + message);
        m.rewarded_->listener = {};
        // The caller learns of the failure before the replacement is requested. Either action may
        // be empty, hence the check.
        if (m.failAction_)
            m.failAction_();
        m.loadRewarded();
    });
    l.onClosed = guarded(self_, [](MobAdsNetwork& m) {
        info("RewardedAdClosed event received");
        m.rewarded_->listener = {};
        m.loadRewarded();
    });
    l.onEarnedReward = guarded(self_, [](MobAdsNetwork& m) {
        if (m.successAction_)
            m.successAction_();
    });
    rewarded_->load(buildRequest());
}

void MobAdsNetwork::showBanner() {
    if (banner_)
        banner_->show();
}

void MobAdsNetwork::HideBanner() {
    if (banner_)
        banner_->hide();
}

void MobAdsNetwork::ShowInterstitial() {
    // An interstitial still loading is skipped silently; the caller gets no signal and play simply
    // goes on.
    if (interstitial_ && interstitial_->isLoaded())
        interstitial_->show();
}

void MobAdsNetwork::ShowRewardedAd(std::function<void()> success, std::function<void()> fail) {
    // Both actions are stored before show(), because the listener set in loadRewarded() reads them
    // from these members when its events arrive. A new call replaces the previous pair.
    successAction_ = std::move(success);
    failAction_ = std::move(fail);
    if (rewarded_ && rewarded_->isLoaded()) {
        rewarded_->show();
        return;
    }
    // With nothing ready, `fail` runs before this function returns, so the caller must be prepared
    // for it to run inside the call.
    if (failAction_)
        failAction_();
    if (rewarded_)
        engine::log::info("Rewarded ad is not ready yet");
}

void MobAdsNetwork::RateUs() {
    engine::Engine::get().device().openURL(storePage(PackageName));
}

// The bound strings are independent of the C++ names: renaming a member leaves the name it is
// bound under unchanged.
void MobAdsNetwork::bind(engine::Binder<MobAdsNetwork>& b) {
    b.staticInstance("instance", &MobAdsNetwork::instance);
    b.field("BannerID", &MobAdsNetwork::BannerID);
    b.field("RewardedVideoId", &MobAdsNetwork::RewardedVideoId);
    b.field("InterstitialIds", &MobAdsNetwork::InterstitialIds);
    b.field("PackageName", &MobAdsNetwork::PackageName);
    b.field("interstitialCounter", &MobAdsNetwork::interstitialCounter);
    b.field("initialized", &MobAdsNetwork::initialized);
    b.field("bannerUsed", &MobAdsNetwork::bannerUsed);
    b.field("intersitialUsed", &MobAdsNetwork::intersitialUsed);
    b.field("rewardedAdUsed", &MobAdsNetwork::rewardedAdUsed);
    b.operation("InitializeAds", &MobAdsNetwork::InitializeAds);
    b.operation("showBanner", &MobAdsNetwork::showBanner);
    b.operation("HideBanner", &MobAdsNetwork::HideBanner);
    b.operation("ShowInterstitial", &MobAdsNetwork::ShowInterstitial);
    b.operation("RateUs", &MobAdsNetwork::RateUs);
}

}  // namespace frontend
