#include "flow/GoToNextSceneScript.h"

#include "engine/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "flow/LoadingScene.h"
#include "flow/SceneNames.h"
#include "flow/ScreenFader.h"

namespace flow {

void GoToNextSceneScript::start() {
    if (engine::Button* button = object().get<engine::Button>()) {
        std::weak_ptr<GoToNextSceneScript*> weak = self_;
        button->addListener([weak] {
            if (auto self = weak.lock())
                (*self)->GoToNextScene();
        });
    }
}

void GoToNextSceneScript::GoToNextScene() {
    // The loading screen's pictures are decoded during the wait and the fade,
    // so it shows without a hitch.
    engine::Engine& e = engine::Engine::get();
    e.scenes().prepareScene(e, kLoadingSceneName);
    pressed_ = true;
    startRoutine(nextSceneRoutine());
}

bool GoToNextSceneScript::sceneIsBeingLeft() {
    // The routine lives as long as the button's object, which goes with its scene.
    for (engine::GameObject* o : engine::Engine::get().world().objects()) {
        if (o->pendingDestroy())
            continue;
        if (const GoToNextSceneScript* next = o->get<GoToNextSceneScript>(); next && next->pressed_)
            return true;
    }
    return false;
}

engine::Routine GoToNextSceneScript::nextSceneRoutine() {
    co_await engine::wait(0.8f);
    float fadeSeconds = 0;
    if (ScreenFader* fader = ScreenFader::instance) {
        fader->sceneLoaded(1);
        fadeSeconds = fader->FadingSpeed;  // read now: the wait counts real time
    }
    co_await engine::waitRealtime(fadeSeconds);
    LoadingScene::LoadScene(sceneNumber);
}

void GoToNextSceneScript::bind(engine::Binder<GoToNextSceneScript>& b) {
    b.field("sceneNumber", &GoToNextSceneScript::sceneNumber);
    b.operation("GoToNextScene", &GoToNextSceneScript::GoToNextScene);
}

}  // namespace flow
