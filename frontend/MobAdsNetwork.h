// The game's advertising service: one object for the whole run, created by
// the first scene that carries it (the main menu) and kept across scene
// loads; a later copy destroys itself at once. Scenes reach it through
// `instance` (flow code through flow::advertising()). It wraps the
// advertising SDK behind a few operations and never reports an error to its
// callers; calls before the SDK is initialised find nothing and do nothing.
#pragma once

#include <functional>
#include <memory>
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

    ~MobAdsNetwork() override;
    /// The single-instance rule.
    void awake() override;
    /// Reports the store identifier (an error line when there is none).
    void start() override;

    /// Initialises the SDK once per run; then a banner, an interstitial and a
    /// rewarded advertisement start loading. Returns at once.
    void InitializeAds();
    void showBanner() override;
    void HideBanner() override;
    void ShowInterstitial() override;
    /// Shows a loaded rewarded advertisement: `success` runs when the reward is
    /// earned, `fail` when it cannot be shown (also at once when none is ready).
    void ShowRewardedAd(std::function<void()> success, std::function<void()> fail);
    /// Opens the game's store page.
    void RateUs();

    static void bind(engine::Binder<MobAdsNetwork>& b);

  private:
    engine::ads::AdRequest buildRequest() const;
    void onInitialized();
    void loadBanner();
    void loadInterstitial(int id);
    void loadNextInterstitial();
    void loadRewarded();

    std::unique_ptr<engine::ads::BannerAd> banner_;
    std::unique_ptr<engine::ads::InterstitialAd> interstitial_;
    std::unique_ptr<engine::ads::RewardedAd> rewarded_;
    std::function<void()> successAction_, failAction_;
    /// SDK callbacks check this, so none reaches a service that is gone.
    std::shared_ptr<MobAdsNetwork*> self_ = std::make_shared<MobAdsNetwork*>(this);
};

}  // namespace frontend
