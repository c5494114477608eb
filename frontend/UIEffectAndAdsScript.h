// The menu effects controller: starts the advertising service from the main
// menu, shows the privacy pop-up (which pauses the game) until the player
// dismisses it, opens the website, and sets the banner and full-screen
// advertisement flags of whatever scene carries it.
#pragma once

#include <string>
#include <vector>

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

namespace frontend {

class UIEffectAndAdsScript : public engine::Behaviour {
  public:
    /// Settings key: 1 once the privacy pop-up was dismissed.
    static constexpr const char* kConsentKey = "Consent";

    engine::ObjRef personalizeObjectPopUp;  ///< the privacy pop-up
    /// The menu's buttons, hidden while the privacy pop-up is up.
    std::vector<engine::ObjRef> UIButtons;
    /// Indices into UIButtons of buttons already hidden when the pop-up hid
    /// the others; they stay hidden when the others come back. Only grows.
    std::vector<int> buttonsWhichAreFalse;
    bool showBannerAd = false;    ///< the banner should be visible in this scene
    bool showConsoliAds = false;  ///< leaving this scene may show a full-screen advertisement
    engine::ObjRef exitPopUp;     ///< the exit pop-up's object, off while the privacy pop-up is up
    engine::ObjRef websiteButton;
    std::string websiteLink;

    void start() override;

    /// Opens the privacy pop-up from the menu (the game keeps running).
    void PrivacyPolicyButtonPressed();
    /// Dismisses the privacy pop-up and resumes the game.
    void PrivacyPolicyPopUpButtonPressed();
    /// Opens `websiteLink` in the device's browser.
    void WebsiteButtonPressed();

    static void bind(engine::Binder<UIEffectAndAdsScript>& b);

  private:
    void startAdvertisingIfOnline();
    void hideButtons();
    void restoreButtons();
    engine::Routine popUpRoutine();
    void updateBanner();
};

}  // namespace frontend
