// What the scene flow asks of the advertising service. The service itself
// lives in frontend/ and registers itself here while it is the live one, so
// flow code never reaches up into the front end.
#pragma once

namespace flow {

class AdvertisingService {
  public:
    virtual ~AdvertisingService() = default;
    /// The banner, if one exists, becomes visible.
    virtual void showBanner() = 0;
    /// The banner, if one exists, is hidden.
    virtual void HideBanner() = 0;
    /// A loaded full-screen advertisement is shown over the game; nothing when none is loaded.
    virtual void ShowInterstitial() = 0;
};

/// The live advertising service, or null while there is none (calls are then skipped).
AdvertisingService* advertising();
/// Called by the service when it becomes the live one, and with null when it goes.
void setAdvertising(AdvertisingService* service);

// The banner the game hides between scenes, kept in GameManager::isBannerHide.
/// Hides the banner and records that the game owes a re-show.
void hideBannerForNow();
/// Shows the banner again when the game hid it, and clears the debt.
void showBannerAgain();

}  // namespace flow
