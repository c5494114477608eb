#include "frontend/MobAdsNetwork.h"

#include <algorithm>
#include <utility>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/Settings.h"
#include "frontend/ConcentAndPolicy.h"
#include "frontend/ParentsGate.h"

namespace frontend {
namespace {

/// Wraps a member call so it is skipped once the service is gone.
template <class Fn>
auto guarded(const std::shared_ptr<MobAdsNetwork*>& self, Fn fn) {
    return [weak = std::weak_ptr<MobAdsNetwork*>(self), fn](auto&&... args) {
        if (auto s = weak.lock())
            fn(**s, std::forward<decltype(args)>(args)...);
    };
}

bool playerConsents() {
    engine::Settings& s = engine::Engine::get().settings();
    const char* key = ConcentAndPolicy::kConsentSetKey;
    return s.hasKey(key) && s.getInt(key) == 1;
}

}  // namespace

float MobAdsNetwork::RetryDelay::take() {
    const float now = next;
    next = std::min(next * 2, kRetryCeilingSeconds);
    return now;
}

MobAdsNetwork::~MobAdsNetwork() {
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
    if (instance != this || initialized)
        return;
    if (PackageName.empty())
        engine::log::error("Enter a valid package name in inspector view!");
    else
        engine::log::info("Package Name IS :" + PackageName);
}

void MobAdsNetwork::update() {
    if (instance != this || !initialized || !adapterConsent_)
        return;
    const bool consent = playerConsents();
    if (consent == *adapterConsent_)
        return;
    passConsent(consent);
    if (bannerUsed)
        loadBanner();
}

engine::ads::AdRequest MobAdsNetwork::buildRequest() const {
    // Our players are small children: whatever a grown-up answered about
    // consent, no request asks for personalised advertising, and every one is
    // marked as directed at children.
    engine::ads::AdRequest r;
    r.keywords.push_back("game");
    r.extras["npa"] = "1";
    r.extras["tag_for_child_directed_treatment"] = "1";
    return r;
}

void MobAdsNetwork::passConsent(bool consent) {
    engine::ads::sdk().setMediationConsent(consent);
    adapterConsent_ = consent;
}

void MobAdsNetwork::InitializeAds() {
    // The consent reaches the adapter on every call, so a new answer counts.
    passConsent(playerConsents());
    if (initialized || initializing_)
        return;
    initializing_ = true;
    engine::ads::sdk().initialize(guarded(self_, [](MobAdsNetwork& m) { m.onInitialized(); }));
}

void MobAdsNetwork::onInitialized() {
    initialized = true;
    initializing_ = false;
    if (intersitialUsed)
        loadInterstitial(0);
    if (bannerUsed)
        loadBanner();
    if (rewardedAdUsed)
        loadRewarded();
    interstitialCounter = 0;
    engine::ads::sdk().setPauseOnBackground(true);
}

engine::Routine MobAdsNetwork::retryAfter(float seconds, std::function<void()> load) {
    // Real time: a paused game must not hold the advertising back for ever.
    co_await engine::waitRealtime(seconds);
    load();
}

void MobAdsNetwork::loadBanner() {
    using engine::log::info;
    banner_ = engine::ads::sdk().createBanner(BannerID, engine::ads::AdPosition::Top);
    engine::ads::AdListener& l = banner_->listener;
    l.onLoaded = [] { info("HandleAdLoaded event received"); };
    l.onFailedToLoad = [](const std::string& message) {
        info("HandleFailedToReceiveAd event received with message: " + message);
    };
    l.onOpening = [] { info("HandleAdOpened event received"); };
    l.onClosed = [] { info("HandleAdClosed event received"); };
    l.onLeftApplication = [] { info("HandleAdLeftApplication event received"); };
    banner_->load(buildRequest());
    if (bannerHidden_)
        banner_->hide();  // a banner requested again keeps the state the game asked for
}

void MobAdsNetwork::loadInterstitial(int id) {
    using engine::log::info;
    if (InterstitialIds.empty()) {
        if (!noUnitsReported_)
            engine::log::error("InterstitialIds is empty: no interstitial is loaded");
        noUnitsReported_ = true;
        return;
    }
    if (id < 0 || id >= static_cast<int>(InterstitialIds.size())) {
        loadNextInterstitial();
        return;
    }
    interstitial_ =
        engine::ads::sdk().createInterstitial(InterstitialIds[static_cast<std::size_t>(id)]);
    engine::ads::AdListener& l = interstitial_->listener;
    l.onLoaded = guarded(self_, [](MobAdsNetwork& m) {
        info("HandleInterstitialLoaded event received");
        m.interstitialRetry_.reset();
    });
    l.onFailedToLoad = guarded(self_, [](MobAdsNetwork& m, const std::string& message) {
        info("HandleInterstitialFailedToLoad event received with message: " + message);
        m.interstitial_->listener = {};
        // The next identifier takes over, after a wait that grows while loads fail.
        ++m.interstitialCounter;
        if (m.interstitialCounter >= static_cast<int>(m.InterstitialIds.size()))
            m.interstitialCounter = 0;
        const int next = m.interstitialCounter;
        m.startRoutine(
            m.retryAfter(m.interstitialRetry_.take(),
                         guarded(m.self_, [next](MobAdsNetwork& s) { s.loadInterstitial(next); })));
    });
    l.onOpening = [] { info("HandleInterstitialOpened event received"); };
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
    rewarded_ = engine::ads::sdk().createRewarded(RewardedVideoId);
    engine::ads::AdListener& l = rewarded_->listener;
    l.onLoaded = guarded(self_, [](MobAdsNetwork& m) {
        info("RewardedAdLoaded event received");
        m.rewardedRetry_.reset();
    });
    l.onFailedToLoad = guarded(self_, [](MobAdsNetwork& m, const std::string& message) {
        info("RewardedAdFailedToLoad event received with message: " + message);
        m.rewarded_->listener = {};
        m.startRoutine(m.retryAfter(m.rewardedRetry_.take(),
                                    guarded(m.self_, [](MobAdsNetwork& s) { s.loadRewarded(); })));
    });
    l.onOpening = [] { info("RewardedAdOpening event received"); };
    l.onFailedToShow = guarded(self_, [](MobAdsNetwork& m, const std::string& message) {
        info("RewardedAdFailedToShow event received with message: " + message);
        m.rewarded_->listener = {};
        m.finishRewarded(false);
        m.loadRewarded();
    });
    l.onClosed = guarded(self_, [](MobAdsNetwork& m) {
        info("RewardedAdClosed event received");
        m.rewarded_->listener = {};
        // Closed before the reward was earned: the caller hears it failed.
        m.finishRewarded(false);
        m.loadRewarded();
    });
    l.onEarnedReward = guarded(self_, [](MobAdsNetwork& m) { m.finishRewarded(true); });
    rewarded_->load(buildRequest());
}

void MobAdsNetwork::finishRewarded(bool earned) {
    // Both are taken, so only one of them runs, and only once.
    std::function<void()> success = std::exchange(successAction_, nullptr);
    std::function<void()> fail = std::exchange(failAction_, nullptr);
    if (earned && success)
        success();
    else if (!earned && fail)
        fail();
}

void MobAdsNetwork::showBanner() {
    bannerHidden_ = false;
    if (banner_)
        banner_->show();
}

void MobAdsNetwork::HideBanner() {
    bannerHidden_ = true;
    if (banner_)
        banner_->hide();
}

void MobAdsNetwork::ShowInterstitial() {
    if (interstitial_ && interstitial_->isLoaded())
        interstitial_->show();
}

void MobAdsNetwork::ShowRewardedAd(std::function<void()> success, std::function<void()> fail) {
    successAction_ = std::move(success);
    failAction_ = std::move(fail);
    if (rewarded_ && rewarded_->isLoaded()) {
        rewarded_->show();
        return;
    }
    if (rewarded_)
        engine::log::info("Rewarded ad is not ready yet");
    finishRewarded(false);
}

void MobAdsNetwork::RateUs() {
    const std::string page = storePage(PackageName);
    ParentsGate::ask([page] { engine::Engine::get().device().openURL(page); });
}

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
