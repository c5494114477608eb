#include "flow/GameManager.h"

namespace flow {

void GameManager::resetFlags() {
    showAds = false;
    rateUsActive = false;
    showPopUp = true;
    mobAdsInitialized = false;
    isBannerHide = false;
}

void GameManager::bind(engine::Binder<GameManager>& b) {
    b.staticField("showAds", &showAds);
    b.staticField("rateUsActive", &rateUsActive);
    b.staticField("showPopUp", &showPopUp);
    b.staticField("mobAdsInitialized", &mobAdsInitialized);
    b.staticField("isBannerHide", &isBannerHide);
}

}  // namespace flow
