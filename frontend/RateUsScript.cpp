/*
 * Offers the rating pop-up and handles its answers. Showing it first fades in a layer that blocks
 * touches, and only when the fade ends does the pop-up appear and time stop. Both answers set time
 * running again before hiding it; rating also passes the parents' gate and is remembered in the
 * settings.
 */
#include "frontend/RateUsScript.h"

#include "engine/Engine.h"
#include "engine/platform/Device.h"
#include "engine/platform/Settings.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "flow/GameManager.h"
#include "flow/GoToNextSceneScript.h"
#include "frontend/MobAdsNetwork.h"
#include "frontend/ParentsGate.h"

namespace frontend {
namespace {

constexpr float kDimSeconds = 0.5f;
constexpr engine::Color kDimmed{1, 1, 1, 0.5f};
constexpr engine::Color kClear{1, 1, 1, 0};

void setTimeScale(float scale) {
    engine::Engine::get().time().timeScale = scale;
}

}  // namespace

void RateUsScript::start() {
    if (!isCounterBased)
        return;
    // The counter is changed only by a counted start or by "later", so an offer refused below, for
    // instance offline, leaves it at 0 and the next start tries again.
    if (iterationCounter == 0)
        ShowRateUsPopUp();
    else
        --iterationCounter;
}

void RateUsScript::ShowRateUsPopUp() {
    engine::Engine& e = engine::Engine::get();
    if (e.settings().getInt(kRatedKey) != 0 || !e.device().online)
        return;
    // Once play was pressed the game is leaving the scene; stopping time now
    // would hold the next button's wait, and the child with it, for ever.
    if (flow::GoToNextSceneScript::sceneIsBeingLeft())
        return;
    engine::GameObject* dim = blackTexture.get();
    if (!dim)
        return;
    // Touches are blocked from the start of the fade, not from its end.
    if (auto* image = dim->get<engine::Image>())
        image->raycastTarget = true;
    // The fade may outlast this object, so its end looks the object up again.
    const engine::Ref<RateUsScript> self(this);
    engine::tween::colorImage(*dim, kDimmed, kDimSeconds).then([self] {
        RateUsScript* rate = self.get();
        if (!rate)
            return;
        // Checked again because the scene may have begun to change during the fade.
        if (flow::GoToNextSceneScript::sceneIsBeingLeft()) {
            rate->HideRateUs();
            return;
        }
        if (rate->rateUsPopUp)
            rate->rateUsPopUp->setActive(true);
        flow::GameManager::rateUsActive = true;
        setTimeScale(0);
    });
}

// Leaves the time scale alone; whoever closes a pop-up that stopped time must restore it.
void RateUsScript::HideRateUs() {
    if (engine::GameObject* dim = blackTexture.get()) {
        if (auto* image = dim->get<engine::Image>())
            image->raycastTarget = false;
        engine::tween::colorImage(*dim, kClear, kDimSeconds);
    }
    flow::GameManager::rateUsActive = false;
    if (rateUsPopUp)
        rateUsPopUp->setActive(false);
}

void RateUsScript::rateUsButton() {
    // The store is outside the game: a grown-up passes the gate first. Closed,
    // the gate leaves the pop-up up, as it was.
    const engine::Ref<RateUsScript> self(this);
    ParentsGate::ask([self] {
        if (RateUsScript* rate = self.get())
            rate->rate();
    });
}

void RateUsScript::rate() {
    // The gate opened over a stopped game, so on closing it gives back a scale of 0. Only this
    // line sets the game moving.
    setTimeScale(1);
    engine::Engine::get().settings().setInt(kRatedKey, 1);
    engine::Engine::get().device().openURL(storePage(rateUsLink));
    HideRateUs();
}

void RateUsScript::WillRateUsLaterButton() {
    setTimeScale(1);
    // With 4, the next four counted starts take the counter from 4 to 0, and the fifth shows the
    // pop-up.
    iterationCounter = afterHowMuchIteration;
    HideRateUs();
}

void RateUsScript::bind(engine::Binder<RateUsScript>& b) {
    b.staticField("iterationCounter", &iterationCounter);
    b.field("blackTexture", &RateUsScript::blackTexture);
    b.field("rateUsPopUp", &RateUsScript::rateUsPopUp);
    b.field("isCounterBased", &RateUsScript::isCounterBased);
    b.field("rateUsLink", &RateUsScript::rateUsLink);
    b.field("afterHowMuchIteration", &RateUsScript::afterHowMuchIteration);
    b.operation("ShowRateUsPopUp", &RateUsScript::ShowRateUsPopUp);
    b.operation("HideRateUs", &RateUsScript::HideRateUs);
    b.operation("rateUsButton", &RateUsScript::rateUsButton);
    b.operation("WillRateUsLaterButton", &RateUsScript::WillRateUsLaterButton);
}

}  // namespace frontend
