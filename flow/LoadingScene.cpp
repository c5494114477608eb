#include "flow/LoadingScene.h"

#include <cmath>
#include <optional>
#include <string>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "flow/AdvertisingService.h"
#include "flow/GameManager.h"
#include "flow/SceneNames.h"
#include "flow/ScreenFader.h"

namespace flow {

void LoadingScene::LoadScene(int sceneNumber) {
    SceneNumber = sceneNumber;
    engine::Engine::get().scenes().loadScene(kLoadingSceneName);
}

void LoadingScene::goToNextScene() {
    engine::log::info(".....................Loading The Desired Scene.....................");
    std::optional<std::string> name = sceneNameForNumber(SceneNumber);
    if (!name) {
        // A button asked for a scene the game does not have. Staying here would
        // leave the child on a full bar behind a closed fader for good, so the
        // game goes home instead.
        engine::log::error("Loading screen: no scene number " + std::to_string(SceneNumber) +
                           "; going to the main menu");
        name = sceneNameForNumber(kMainMenuSceneNumber);
    }
    engine::SceneManager& scenes = engine::Engine::get().scenes();
    if (!scenes.catalog().has(*name)) {
        // The same for a scene this build does not ship (a game in the making
        // has fewer scenes than numbers): home, rather than a loading screen
        // that never ends.
        engine::log::error("Loading screen: this build has no scene '" + *name +
                           "'; going to the main menu");
        name = sceneNameForNumber(kMainMenuSceneNumber);
    }
    scenes.loadScene(*name);
}

void LoadingScene::start() {
    // A pop-up that stopped time in the scene left behind (the privacy
    // notice, rate us) must not stop the bar: it would never fill.
    engine::Engine::get().time().timeScale = 1;
    // The next scene's pictures are decoded while the bar fills, so its first
    // frame is an ordinary one.
    if (std::optional<std::string> next = sceneNameForNumber(SceneNumber))
        engine::Engine::get().scenes().prepareScene(engine::Engine::get(), *next);
    if (engine::Image* bar = LoadingBar.get())
        bar->setFill(0);
    barFilled = false;
    LoadingTime = 0.3f;
    // The banner is visible during every loading screen.
    if (GameManager::mobAdsInitialized)
        showBannerAgain();
    if (numText)
        numText->setActive(!GameManager::showAds);
    if (adsText)
        adsText->setActive(GameManager::showAds);
    interstitialLoaded = false;
}

void LoadingScene::update() {
    engine::Image* bar = LoadingBar.get();
    if (!bar)
        return;
    const float fill = bar->fillAmount;
    if (fill < 1) {
        bar->setFill(fill + LoadingTime * engine::Engine::get().time().deltaTime);
        if (bar->fillAmount * 100 >= 20 && !interstitialLoaded &&
            (SceneNumber == 2 || SceneNumber == 4 || SceneNumber == 6)) {
            // A note for the log only: no advertisement is requested here.
            engine::log::info("Loading screen at 20% on the way to scene " +
                              std::to_string(SceneNumber));
            interstitialLoaded = true;
        }
    } else if (!barFilled) {
        onBarFull();
    }
    showPercentage(bar->fillAmount);
}

void LoadingScene::onBarFull() {
    barFilled = true;
    if (GameManager::mobAdsInitialized)
        hideBannerForNow();
    if (GameManager::showAds) {
        GameManager::showAds = false;
        if (AdvertisingService* ads = advertising())
            ads->ShowInterstitial();
    }
    if (ScreenFader::instance)
        ScreenFader::instance->sceneLoaded(1);
    goToNextScene();
}

void LoadingScene::showPercentage(float fill) {
    if (engine::Text* text = percentageText.get())
        text->text = "Loading: " + std::to_string(std::lround(fill * 100.0f)) + "%";
}

void LoadingScene::bind(engine::Binder<LoadingScene>& b) {
    b.field("LoadingBar", &LoadingScene::LoadingBar);
    b.field("LoadingTime", &LoadingScene::LoadingTime);
    b.field("barFilled", &LoadingScene::barFilled);
    b.field("percentageText", &LoadingScene::percentageText);
    b.field("numText", &LoadingScene::numText);
    b.field("adsText", &LoadingScene::adsText);
    b.field("interstitialLoaded", &LoadingScene::interstitialLoaded);
    b.staticField("SceneNumber", &SceneNumber);
    b.operation("goToNextScene", &LoadingScene::goToNextScene);
}

}  // namespace flow
