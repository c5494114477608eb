/*
 * Answers Escape with the first case that fits: swallowed while loading, passed on as a press of
 * the top-most marked button, or used to open the pop-up in a play scene. The pop-up stops game
 * time through the engine's time scale and publishes itself in open, which step and pausesTheScene
 * read. Its no button restores the time scale, while yes runs a routine that waits for the fade
 * and loads the menu.
 */
#include "flow/BackKey.h"

#include "engine/Engine.h"
#include "engine/content/SceneLoader.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "flow/LoadingScene.h"
#include "flow/SceneNames.h"
#include "flow/ScreenFader.h"
#include "flow/SoundManager.h"

namespace flow {
namespace backkey {
namespace {

constexpr const char* kLoadingScene = "LoadingScene";

/// The top-most marked button on screen: the last in scene order, which is draw order.
engine::Button* openPopUpsButton(engine::World& world) {
    engine::Button* found = nullptr;
    for (engine::GameObject* o : world.objects()) {
        if (o->isTemplate || !o->activeInHierarchy())
            continue;
        const auto* mark = o->get<BackKeyButton>();
        auto* button = o->get<engine::Button>();
        if (mark && mark->enabled && button && button->interactable)
            found = button;
    }
    return found;
}

// Scene 0 and names without a number are not play scenes.
bool isPlayScene(const std::string& name) {
    const auto number = sceneNumberForName(name);
    return number && *number >= 1;
}

}  // namespace

void install() {
    static bool done = false;
    if (done)
        return;
    done = true;
    engine::Engine::addGameStep(step);
}

void step(engine::Engine& engine) {
    engine::Input& input = engine.input();
    if (!input.keyPressed(engine::Key::Escape))
        return;
    const std::string& scene = engine.scenes().activeScene();
    if (scene == kLoadingScene || engine.scenes().loadPending()) {
        input.swallowKey(engine::Key::Escape);
        return;
    }
    if (engine::Button* button = openPopUpsButton(engine.world())) {
        input.swallowKey(engine::Key::Escape);
        button->press();
        return;
    }
    // The key is left unswallowed here, so other code can still answer it.
    if (!isPlayScene(scene) || BackToMenuPopUp::open)
        return;
    input.swallowKey(engine::Key::Escape);
    if (engine::GameObject* popUp = engine::SceneLoader::buildUi(engine, kPopUpFile))
        if (auto* behaviour = popUp->get<BackToMenuPopUp>())
            behaviour->pauseGame();
}

bool pausesTheScene() {
    return BackToMenuPopUp::open != nullptr;
}

}  // namespace backkey

BackToMenuPopUp::~BackToMenuPopUp() {
    // NoButton clears open before the object is destroyed, so a newer pop-up may already be
    // registered here and must stay.
    if (open == this)
        open = nullptr;
}

void BackToMenuPopUp::pauseGame() {
    open = this;
    engine::Time& time = engine::Engine::get().time();
    // Saved before the zero is written; a second call would save 0, and NoButton would then leave
    // the game stopped.
    pausedTimeScale_ = time.timeScale;
    time.timeScale = 0;
}

void BackToMenuPopUp::playClick() {
    if (SoundManager* hub = SoundManager::instance)
        hub->PlayEffect(hub->buttonClick);
}

void BackToMenuPopUp::NoButton() {
    // After yes, a late no must not destroy the object whose routine is on its way to the menu.
    if (leaving_)
        return;
    playClick();
    engine::Engine::get().time().timeScale = pausedTimeScale_;
    open = nullptr;
    engine::Engine::get().world().destroy(&object());
}

void BackToMenuPopUp::YesButton() {
    if (leaving_)
        return;
    leaving_ = true;
    playClick();
    engine::Engine::get().time().timeScale = 1;
    startRoutine(toTheMenu());
}

engine::Routine BackToMenuPopUp::toTheMenu() {
    // The way the next button leaves a scene: the fader closes, then the
    // loading screen brings the menu.
    float fadeSeconds = 0;
    if (ScreenFader* fader = ScreenFader::instance) {
        fader->sceneLoaded(1);
        fadeSeconds = fader->FadingSpeed;
    }
    // With no fader the wait is zero seconds.
    co_await engine::waitRealtime(fadeSeconds);
    LoadingScene::LoadScene(0);
}

void BackToMenuPopUp::bind(engine::Binder<BackToMenuPopUp>& b) {
    b.field("card", &BackToMenuPopUp::card);
    b.operation("YesButton", &BackToMenuPopUp::YesButton);
    b.operation("NoButton", &BackToMenuPopUp::NoButton);
}

}  // namespace flow
