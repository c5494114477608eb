#include "flow/autoplay/Autoplay.h"

#include "engine/Engine.h"
#include "engine/ads/StandInAdNetwork.h"
#include "engine/automation/Driver.h"
#include "engine/core/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneManager.h"
#include "flow/BackKey.h"
#include "flow/SceneNames.h"
#include "flow/autoplay/ScenePlayer.h"

namespace flow {
namespace {

using autoplay::PlayContext;

/// A round is 24 visits (twelve scenes, each followed by a loading screen);
/// far more means the game is going round in circles.
constexpr int kMaxSceneVisits = 64;
/// Real seconds a pressed next button may take to lead out of its scene.
constexpr double kSceneChangeSeconds = 30;

/// The class of the active scene's controller that has a player, or empty.
std::string controllerWithPlayer(engine::Engine& engine) {
    for (engine::Behaviour* b : engine.activeBehaviours())
        if (!b->object().keepOnLoad && autoplay::scenePlayer(b->className()))
            return b->className();
    return {};
}

/// A full-screen advertisement covers the game: close it as a child would.
bool closeAdvertisement(PlayContext& play) {
    const engine::ads::StandInAdNetwork* network = engine::ads::StandInAdNetwork::current();
    if (!network || !network->cardShowing())
        return true;
    const engine::ScreenRect r = network->closeButtonRect();
    return play.tap({{"screen", {r.x + r.w / 2, r.y + r.h / 2}}});
}

bool waitForSceneChange(PlayContext& play, const std::string& from) {
    engine::SceneManager& scenes = play.engine().scenes();
    return play.stepUntil([&] { return scenes.activeScene() != from; }, kSceneChangeSeconds) ||
           play.sceneLeft() ||
           play.fail("the scene was not left within " +
                     std::to_string(static_cast<int>(kSceneChangeSeconds)) + " s");
}

int gaveUp(const std::string& scene, const PlayContext& play) {
    engine::log::error("autoplay: cannot finish '" + scene + "': " + play.failure());
    return 1;
}

bool playActiveScene(PlayContext& play);

/// The back key's pop-up was left open: "no", as a child would; when "yes"
/// was pressed already, the scene is on its way to the menu.
bool answerBackToMenu(PlayContext& play, const std::string& scene, bool& left) {
    left = false;
    const BackToMenuPopUp* popUp = BackToMenuPopUp::open;
    if (!popUp)
        return true;
    if (popUp->leaving()) {
        left = true;
        return waitForSceneChange(play, scene);
    }
    return play.click("#BackToMenuNo");
}

/// The active scene's player, run to the end of its scene; false with the reason in `play`.
bool playActiveScene(PlayContext& play) {
    engine::Engine& engine = play.engine();
    const std::string scene = engine.scenes().activeScene();
    play.beginScene();
    if (!closeAdvertisement(play))
        return false;
    bool left = false;
    if (!answerBackToMenu(play, scene, left))
        return false;
    if (left)
        return playActiveScene(play);
    const std::string controller = controllerWithPlayer(engine);
    if (controller.empty())
        return play.fail("the scene has no player");
    engine::log::info("autoplay: playing '" + scene + "' (" + controller + ")");
    return (*autoplay::scenePlayer(controller))(play) && waitForSceneChange(play, scene);
}

}  // namespace

int runAutoplay(engine::automation::Driver& driver, const std::string& screenshotDir) {
    engine::Engine& engine = engine::Engine::get();
    PlayContext play(engine, driver, screenshotDir);

    const std::string home = *sceneNameForNumber(kMainMenuSceneNumber);
    const std::string finale = *sceneNameForNumber(kSceneCount - 1);
    if (engine.scenes().activeScene().empty()) {
        const nlohmann::json answer = driver.load(home);
        if (!answer.value("ok", false)) {
            engine::log::error("autoplay: cannot open '" + home +
                               "': " + answer.value("error", std::string("?")));
            return 1;
        }
    }

    // The round ends back home: after the final scene, or earlier when this
    // build ships fewer scenes and the loading screen brings the child home.
    bool finaleDone = false, leftHome = false;
    for (int visit = 0; visit < kMaxSceneVisits; ++visit) {
        if (engine.quitRequested() || driver.ended())
            return 0;
        const std::string scene = engine.scenes().activeScene();
        if (leftHome && scene == home) {
            engine::log::info(finaleDone ? "autoplay: the round is complete, back at '" + home + "'"
                                         : "autoplay: back at '" + home +
                                               "' before the final scene: this build ends there");
            return 0;
        }
        play.clearFailure();
        if (!playActiveScene(play))
            return driver.ended() ? 0 : gaveUp(scene, play);
        if (scene == finale)
            finaleDone = true;
        if (scene != home)
            leftHome = true;
    }
    engine::log::error("autoplay: " + std::to_string(kMaxSceneVisits) +
                       " scenes went by without coming back to '" + home + "'");
    return 1;
}

int runAutoplay(engine::Engine& engine, const std::string& screenshotDir) {
    engine::automation::Driver driver(engine);
    driver.sceneNameForNumber = sceneNameForNumber;
    return runAutoplay(driver, screenshotDir);
}

bool finishScene(engine::automation::Driver& driver, std::string* why) {
    PlayContext play(engine::Engine::get(), driver, "");
    if (playActiveScene(play))
        return true;
    if (why)
        *why = play.failure();
    return false;
}

}  // namespace flow
