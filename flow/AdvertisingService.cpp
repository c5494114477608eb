/*
 * Holds a pointer to the live advertising service, which it does not own, and hides or shows its
 * banner.
 */
#include "flow/AdvertisingService.h"

#include "flow/GameManager.h"

namespace flow {
namespace {
AdvertisingService* gService = nullptr;
}

AdvertisingService* advertising() {
    return gService;
}

void setAdvertising(AdvertisingService* service) {
    gService = service;
}

void hideBannerForNow() {
    if (gService)
        gService->HideBanner();
    // Recorded even with no service to call.
    GameManager::isBannerHide = true;
}

void showBannerAgain() {
    if (!GameManager::isBannerHide)
        return;
    if (gService)
        gService->showBanner();
    GameManager::isBannerHide = false;
}

}  // namespace flow
