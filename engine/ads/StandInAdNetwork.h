// The built-in stand-in advertising network: needs no internet, and behaves
// like a real one where the game can tell. Loads answer after `loadFrames`
// frames (or fail, when told to have no fill); a banner strip is drawn at the
// top of the screen; a full-screen card covers the game, takes every touch,
// stops the game's time while it is up (as a phone does when an advertisement
// takes the screen, so the scene under it starts when it closes), has a big
// close button and closes itself after 5 s of real time, so it can
// never trap a player. No full-screen advertisement shows while the game is
// still on the scene it opened with. Every request is recorded with its
// keywords and extras for the automation protocol.
//
/// It lives on a kept object ("AdNetwork") of the running engine, which gives
/// it the frame loop: notifications are delivered in its per-frame step and it
/// draws in the overlay pass, in front of everything else.
#pragma once

#include <limits>
#include <map>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ads/AdPictures.h"
#include "engine/ads/AdSdk.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Input;
struct Time;
}  // namespace engine

namespace engine::ads {

class StandInAdNetwork : public Behaviour, public AdSdk {
  public:
    /// Real seconds after which a full-screen card closes itself.
    static constexpr float kCardSeconds = 5.0f;
    /// Real seconds of a rewarded card after which the reward is earned.
    static constexpr float kRewardSeconds = 3.0f;
    /// Overlay orders: the card in front of the banner, both in front of everything.
    static constexpr int kCardDepth = std::numeric_limits<int>::min();
    static constexpr int kBannerDepth = kCardDepth + 1;

    struct Config {
        bool fill = true;        ///< false: every load requested from now on fails
        int loadFrames = 30;     ///< frames until a load or the initialisation answers (at least 1)
        bool showFails = false;  ///< true: every show fails (a rewarded one says so)
    };
    struct RequestRecord {
        AdKind kind;
        std::string unit;
        AdRequest request;
        long long frame = 0;  ///< the frame it was made in
    };

    /// The stand-in of the running engine, made on first use.
    static StandInAdNetwork& get();
    /// The stand-in of the running engine, or null before first use.
    static StandInAdNetwork* current();

    StandInAdNetwork();
    ~StandInAdNetwork() override;

    Config config;

    // --- what it records ---
    int initializeCalls() const { return initializeCalls_; }
    bool initialized() const { return initialized_; }
    bool bannerExists() const;
    /// A loaded banner is on screen.
    bool bannerVisible() const;
    int interstitialShows() const { return interstitialShows_; }
    int rewardedShows() const { return rewardedShows_; }
    const std::vector<RequestRecord>& requests() const { return requests_; }
    bool mediationConsent() const { return mediationConsent_; }
    bool pauseOnBackground() const { return pauseOnBackground_; }

    /// The banner's and the cards' pictures, made ahead of showing them.
    const AdPictures& pictures() const { return pictures_; }

    // --- the full-screen card ---
    bool cardShowing() const { return card_.has_value(); }
    /// Where the card's close button is, in screen pixels.
    ScreenRect closeButtonRect() const;
    /// Closes the card as its close button does.
    void closeCard();
    /// The rewarded card on screen earns its reward now (nothing otherwise).
    void earnReward();
    /// The player follows the advertisement out of the game: the card on
    /// screen, else the visible banner (which opens, leaves and closes).
    void leaveApplication();

    /// The automation protocol's `ads` record.
    nlohmann::json report() const;
    /// Applies `{"fill": bool, "loadFrames": int, "showFails": bool}` and the
    /// scripted events `"close": true` (the player closes the card) and
    /// `"earn": true` (the rewarded card earns its reward) and `"leave": true`
    /// (the player follows the advertisement out of the game); answers an error,
    /// or empty, having changed nothing. `fill` counts for loads requested
    /// from then on, `showFails` for shows.
    std::string configure(const nlohmann::json& set);

    // --- AdSdk ---
    void initialize(std::function<void()> onComplete) override;
    void setMediationConsent(bool consent) override { mediationConsent_ = consent; }
    void setPauseOnBackground(bool pause) override { pauseOnBackground_ = pause; }
    std::unique_ptr<BannerAd> createBanner(const std::string& unit, AdPosition position) override;
    std::unique_ptr<InterstitialAd> createInterstitial(const std::string& unit) override;
    std::unique_ptr<RewardedAd> createRewarded(const std::string& unit) override;

    // --- frame loop ---
    void update() override;
    void onOverlay() override;

    // --- used by the advertisement objects ---
    struct AdState {
        AdKind kind;
        std::string unit;
        Ad* ad = nullptr;
        AdPosition position = AdPosition::Top;
        bool loaded = false;
        bool shown = true;           ///< banners: not hidden
        long long answerFrame = -1;  ///< the frame a pending load answers in, -1 when none
        bool willFill = true;
    };
    AdState* state(int id);
    void forget(int id);
    void requestLoad(int id, const AdRequest& request);
    void showFullScreen(int id);

  private:
    enum class Event {
        Loaded,
        FailedToLoad,
        Opening,
        Closed,
        FailedToShow,
        EarnedReward,
        LeftApplication
    };
    struct Pending {
        int id;
        Event event;
        std::string message;
    };
    struct Card {
        int id;
        AdKind kind;
        float realSeconds = 0;
        bool rewardEarned = false;
    };
    struct PendingInit {
        long long answerFrame;
        std::function<void()> onComplete;
    };

    void registerAd(int id, AdKind kind, const std::string& unit, Ad* ad, AdPosition position);
    void queue(int id, Event event, std::string message = {});
    void deliver(const Pending& p);
    long long answerFrame() const;
    void filterPointer(Input& input);
    const AdState* drawnBanner() const;
    /// Asks for the picture an advertisement of this kind shows, to be made
    /// ahead of showing it.
    void preparePicture(AdKind kind);

    std::map<int, AdState> ads_;
    std::vector<Pending> events_;
    std::vector<PendingInit> inits_;
    std::vector<RequestRecord> requests_;
    std::optional<Card> card_;
    AdPictures pictures_;
    Input* input_ = nullptr;
    Time* time_ = nullptr;
    int initializeCalls_ = 0;
    bool initialized_ = false;
    int interstitialShows_ = 0;
    int rewardedShows_ = 0;
    bool mediationConsent_ = false;
    bool pauseOnBackground_ = false;
};

}  // namespace engine::ads
