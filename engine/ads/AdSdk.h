// The advertising SDK as the game sees it: initialisation, a banner,
// full-screen (interstitial) and rewarded advertisements, requests with
// keywords and extras, and the consent flag of a mediation adapter.
//
//     auto banner = ads::sdk().createBanner(ads::kTestBannerUnit, ads::AdPosition::Top);
//     banner->listener.onLoaded = [] { log::info("banner loaded"); };
//     banner->load({{"game"}, {{"npa", "1"}}});
//
/// Every notification arrives on the game thread, from the frame loop, never
/// inside the call that caused it. Destroying an advertisement object takes
/// it off the screen and drops its pending notifications.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine::ads {

/// Published test units of the built-in network ("publisher/unit").
inline constexpr const char* kTestBannerUnit = "pub-0000000000000000/1000000001";
inline constexpr const char* kTestInterstitialUnit = "pub-0000000000000000/1000000002";
inline constexpr const char* kTestRewardedUnit = "pub-0000000000000000/1000000003";

struct AdRequest {
    std::vector<std::string> keywords;
    std::map<std::string, std::string> extras;
};

/// Notifications of one advertisement; any may be left empty. Clearing the
/// listener removes the handlers.
struct AdListener {
    std::function<void()> onLoaded;
    std::function<void(const std::string& message)> onFailedToLoad;
    std::function<void()> onOpening;
    std::function<void()> onClosed;
    std::function<void()> onLeftApplication;
    std::function<void(const std::string& message)> onFailedToShow;  ///< rewarded only
    std::function<void()> onEarnedReward;                            ///< rewarded only
};

enum class AdKind { Banner, Interstitial, Rewarded };
enum class AdPosition { Top, Bottom };

const char* kindName(AdKind kind);

class Ad {
  public:
    virtual ~Ad() = default;
    AdListener listener;
    /// Requests an advertisement; onLoaded or onFailedToLoad follows.
    virtual void load(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
};

class BannerAd : public Ad {
  public:
    /// A loaded banner is drawn unless hidden; a new banner starts shown.
    virtual void show() = 0;
    virtual void hide() = 0;
};

class InterstitialAd : public Ad {
  public:
    /// Covers the game until the player closes it; nothing when not loaded.
    /// Each loaded advertisement shows once.
    virtual void show() = 0;
};

class RewardedAd : public Ad {
  public:
    /// Like an interstitial; onEarnedReward once it has been watched. When
    /// not loaded, onFailedToShow follows.
    virtual void show() = 0;
};

class AdSdk {
  public:
    virtual ~AdSdk() = default;
    /// Starts the initialisation; `onComplete` runs once it has finished.
    virtual void initialize(std::function<void()> onComplete) = 0;
    /// The data-protection consent flag of the mediation adapter of a second network.
    virtual void setMediationConsent(bool consent) = 0;
    /// Whether the game is paused while a full-screen advertisement covers it.
    virtual void setPauseOnBackground(bool pause) = 0;
    virtual std::unique_ptr<BannerAd> createBanner(const std::string& unit,
                                                   AdPosition position) = 0;
    virtual std::unique_ptr<InterstitialAd> createInterstitial(const std::string& unit) = 0;
    virtual std::unique_ptr<RewardedAd> createRewarded(const std::string& unit) = 0;
};

/// The SDK of the running engine: the built-in stand-in network, made on first use.
AdSdk& sdk();

}  // namespace engine::ads
