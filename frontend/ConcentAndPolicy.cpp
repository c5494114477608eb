/*
 * Asks for advertising consent until an answer is stored, and starts the advertising service once
 * there is one. A stored answer starts it as the scene begins; otherwise the accept or decline
 * button does so through `answer`. The privacy panel opens and closes independently and leaves the
 * setting alone.
 */
#include "frontend/ConcentAndPolicy.h"

#include "engine/Engine.h"
#include "engine/platform/Settings.h"
#include "frontend/MobAdsNetwork.h"

namespace frontend {

using engine::setShown;
namespace {

void initializeAds() {
    if (MobAdsNetwork* ads = MobAdsNetwork::instance)
        ads->InitializeAds();
}

}  // namespace

void ConcentAndPolicy::start() {
    // Tests that the key exists, not its value: a stored 0 is an answer too, and the panel stays
    // hidden.
    if (engine::Engine::get().settings().hasKey(kConsentSetKey)) {
        initializeAds();
        setShown(consentPanel, false);
    } else {
        setShown(consentPanel, true);
    }
}

void ConcentAndPolicy::Accept() {
    answer(1);
}

void ConcentAndPolicy::Decline() {
    answer(0);
}

void ConcentAndPolicy::answer(int consent) {
    // Stored before the service is initialized, so the choice is already in the settings by then.
    // Declining also initializes the service.
    engine::Engine::get().settings().setInt(kConsentSetKey, consent);
    setShown(consentPanel, false);
    initializeAds();
}

void ConcentAndPolicy::ShowPrivacy() {
    setShown(privacyPanel, true);
}

void ConcentAndPolicy::PrivacyOkay() {
    setShown(privacyPanel, false);
}

void ConcentAndPolicy::bind(engine::Binder<ConcentAndPolicy>& b) {
    b.field("consentPanel", &ConcentAndPolicy::consentPanel);
    b.field("privacyPanel", &ConcentAndPolicy::privacyPanel);
    b.operation("Accept", &ConcentAndPolicy::Accept);
    b.operation("Decline", &ConcentAndPolicy::Decline);
    b.operation("ShowPrivacy", &ConcentAndPolicy::ShowPrivacy);
    b.operation("PrivacyOkay", &ConcentAndPolicy::PrivacyOkay);
}

}  // namespace frontend
