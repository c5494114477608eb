// The advertising test panel of the developer scene: buttons that drive the
// advertising service by hand, and counters of the rewarded advertisements
// that paid out and that did not.
#pragma once

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Text.h"

namespace frontend {

class AdsCallingScript : public engine::Behaviour {
  public:
    int success = 0;
    int fails = 0;
    engine::Ref<engine::Text> successCount;
    engine::Ref<engine::Text> failCOunt;

    void InitializeAds();
    void ShowIntersitial();
    void ShowBanner();
    void HideBanner();
    void ShowRewardedAd();
    void RewardSuccessfull();
    void RewardFailed();

    static void bind(engine::Binder<AdsCallingScript>& b);
};

}  // namespace frontend
