/*
 * Runs the main menu: hands the music over between visits, plays the intro and toggles the privacy
 * page. The intro is a chain of tweens, each started by the completion of the one before, and its
 * last step makes the play button pressable. The kept music lives in the run state rather than in
 * this controller, so it outlasts the scene.
 */
#include "frontend/MainMenuScript.h"

#include "engine/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "flow/SceneObjects.h"

namespace frontend {

using engine::setShown;
namespace {

// A world position, as the walk uses `move`; the title's place below is local to its parent, as
// that step uses `moveLocal`.
constexpr engine::Vec3 kCharacterStand{-3.96f, 0.03f, 0};
constexpr engine::Vec3 kTitlePlace{-0.12f, 1.03f, 0};
constexpr float kWalkSeconds = 1.5f;
constexpr float kTitleSeconds = 1.5f;
constexpr float kPlayFadeSeconds = 0.5f;

}  // namespace

void MainMenuScript::start() {
    keepMusic();
    playIntro();
    opened = false;
}

// Replaces the kept music with this scene's copy. On the first visit nothing is kept, so the copy
// is simply adopted; on a return the older object is destroyed first, or two would remain. The
// comparison with `fresh` prevents destroying the object about to be kept.
void MainMenuScript::keepMusic() {
    engine::GameObject* fresh = bgMusicInstance.get();
    if (engine::GameObject* kept = bgMusic.get(); kept && kept != fresh)
        kept->world().destroy(kept);
    bgMusic = fresh;
    if (fresh) {
        fresh->setParent(nullptr);  // only a root object is kept across loads
        fresh->keepOnLoad = true;
    }
}

// Takes 1.5 + 1.5 + 0.5 = 3.5 seconds in tweens. A missing character, title or play button ends
// the chain at that point, and the steps after it do not run.
void MainMenuScript::playIntro() {
    engine::GameObject* chef = character.get();
    if (!chef)
        return;
    // Each step waits for the one before, so the play button can only be
    // pressed once the whole intro has run. The completions check that this
    // controller's object is still there before they touch it.
    const engine::ObjRef self(&object());
    engine::tween::move(*chef, kCharacterStand, kWalkSeconds).then([this, self] {
        if (!self)
            return;
        flow::setAnimatorEnabled(character.get(), true);
        // Looked up when its step begins rather than when the intro starts, so an object that has
        // gone in the meantime is noticed.
        engine::GameObject* t = title.get();
        if (!t)
            return;
        engine::tween::moveLocal(*t, kTitlePlace, kTitleSeconds).then([this, self] {
            if (!self)
                return;
            flow::setAnimatorEnabled(title.get(), true);
            engine::GameObject* play = playbutton.get();
            if (!play)
                return;
            engine::tween::fadeImage(*play, 1, kPlayFadeSeconds).then([this, self] {
                if (!self)
                    return;
                // The animator and the press are both enabled after the fade ends, so the button
                // cannot be used while still partly transparent.
                flow::setAnimatorEnabled(playbutton.get(), true);
                if (engine::GameObject* p = playbutton.get())
                    if (auto* button = p->get<engine::Button>())
                        button->interactable = true;
            });
        });
    });
}

// Page and buttons are opposites: from closed, the page shows and the privacy, play and exit
// buttons hide; the next call reverses all four.
void MainMenuScript::OnClickPP() {
    const bool opening = !opened;
    setShown(privacyPolicy, opening);
    setShown(ppbutton, !opening);
    setShown(playbutton, !opening);
    setShown(exit, !opening);
    opened = opening;
}

void MainMenuScript::bind(engine::Binder<MainMenuScript>& b) {
    // bgMusic is a reference into the run state, so it is bound as a static field, shared by every
    // instance of this controller.
    b.staticField("bgMusic", &bgMusic);
    b.field("title", &MainMenuScript::title);
    b.field("character", &MainMenuScript::character);
    b.field("playbutton", &MainMenuScript::playbutton);
    b.field("bgMusicInstance", &MainMenuScript::bgMusicInstance);
    b.field("privacyPolicy", &MainMenuScript::privacyPolicy);
    b.field("ppbutton", &MainMenuScript::ppbutton);
    b.field("exit", &MainMenuScript::exit);
    b.field("opened", &MainMenuScript::opened);
    b.operation("OnClickPP", &MainMenuScript::OnClickPP);
}

}  // namespace frontend
