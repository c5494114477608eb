// The game-wide flags. They live for the whole run and are never saved; no
// scene load resets them. The class is registered so the automation protocol
// reads and writes them as `GameManager.showAds` and so on.
#pragma once

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "flow/RunState.h"

namespace flow {

class GameManager : public engine::Behaviour {
  public:
    /// Show a full-screen advertisement at the end of the next loading screen.
    static inline bool& showAds = runState().flags.showAds;
    /// The rate-us pop-up is on screen.
    static inline bool& rateUsActive = runState().flags.rateUsActive;
    /// The main menu's privacy pop-up may be shown.
    static inline bool& showPopUp = runState().flags.showPopUp;
    /// The advertising service has been initialised (written by the main menu).
    static inline bool& mobAdsInitialized = runState().flags.mobAdsInitialized;
    /// The game hid the banner and owes a re-show.
    static inline bool& isBannerHide = runState().flags.isBannerHide;

    static void bind(engine::Binder<GameManager>& b);
};

}  // namespace flow
