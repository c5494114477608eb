// The game's advertising service: one object for the whole run, created by
// the first scene that carries it (the main menu) and kept across scene
// loads; a later copy destroys itself at once. Scenes reach it through
// `instance` (flow code through flow::advertising()). It wraps the
// advertising SDK behind a few operations and never reports an error to its
// callers; calls before the SDK is initialised find nothing and do nothing.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/AdSdk.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "flow/AdvertisingService.h"

namespace frontend {

/// The store page of the game with that store identifier.
inline std::string storePage(const std::string& packageName) {
    return "market://details?id=" + packageName;
}

class MobAdsNetwork : public engine::Behaviour, public flow::AdvertisingService {
  public:
    /// The single live service, or null before the first one is created.
    static inline MobAdsNetwork* instance = nullptr;

    std::string BannerID = engine::ads::kTestBannerUnit;
    std::string RewardedVideoId = engine::ads::kTestRewardedUnit;
    std::vector<std::string> InterstitialIds{engine::ads::kTestInterstitialUnit};
    std::string PackageName;       ///< the game's store identifier
    int interstitialCounter = -1;  ///< index in InterstitialIds of the interstitial being loaded
    bool initialized = false;      ///< the SDK has reported its initialisation complete
    bool bannerUsed = true;
    bool intersitialUsed = true;
    bool rewardedAdUsed = true;

    /// Waits after failed loads: the first, doubling up to the ceiling.
    static constexpr float kFirstRetrySeconds = 2.0f;
    static constexpr float kRetryCeilingSeconds = 60.0f;

    ~MobAdsNetwork() override;
    /// The single-instance rule.
    void awake() override;
    /// Reports the store identifier (an error line when there is none).
    void start() override;
    /// A change of the stored consent reaches the adapter and the banner.
    void update() override;

    /// Passes the stored consent to the mediation adapter; the first call
    /// also initialises the SDK (later ones start nothing), after which a
    /// banner, an interstitial and a rewarded advertisement start loading.
    /// Returns at once.
    void InitializeAds();
    void showBanner() override;
    void HideBanner() override;
    void ShowInterstitial() override;
    /// Shows a loaded rewarded advertisement: `success` runs when the reward is
    /// earned, `fail` when it cannot be shown, is closed before the reward, or
    /// none is ready (then at once). One of them runs, once.
    void ShowRewardedAd(std::function<void()> success, std::function<void()> fail);
    /// Opens the game's store page, once a grown-up has passed the parents' gate.
    void RateUs();

    static void bind(engine::Binder<MobAdsNetwork>& b);

  private:
    /// The wait before the next load after a failure, growing with each one in a row.
    struct RetryDelay {
        float next = kFirstRetrySeconds;
        float take();
        void reset() { next = kFirstRetrySeconds; }
    };

    engine::ads::AdRequest buildRequest() const;
    void passConsent(bool consent);
    void onInitialized();
    void loadBanner();
    void loadInterstitial(int id);
    void loadNextInterstitial();
    void loadRewarded();
    void finishRewarded(bool earned);
    engine::Routine retryAfter(float seconds, std::function<void()> load);

    std::unique_ptr<engine::ads::BannerAd> banner_;
    std::unique_ptr<engine::ads::InterstitialAd> interstitial_;
    std::unique_ptr<engine::ads::RewardedAd> rewarded_;
    std::function<void()> successAction_, failAction_;
    bool initializing_ = false;
    bool bannerHidden_ = false;
    bool noUnitsReported_ = false;
    std::optional<bool> adapterConsent_;  ///< what the adapter and the banner were given
    RetryDelay interstitialRetry_, rewardedRetry_;
    /// SDK callbacks check this, so none reaches a service that is gone.
    std::shared_ptr<MobAdsNetwork*> self_ = std::make_shared<MobAdsNetwork*>(this);
};

}  // namespace frontend
