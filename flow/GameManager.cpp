/*
 * Exposes the run's shared flags by name; each pointer leads into the one RunState, not into an
 * instance.
 */
#include "flow/GameManager.h"

namespace flow {

void GameManager::bind(engine::Binder<GameManager>& b) {
    b.staticField("showAds", &showAds);
    b.staticField("rateUsActive", &rateUsActive);
    b.staticField("showPopUp", &showPopUp);
    b.staticField("mobAdsInitialized", &mobAdsInitialized);
    b.staticField("isBannerHide", &isBannerHide);
}

}  // namespace flow
