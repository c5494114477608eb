/*
 * Opens a leave-the-game question over the scene and either quits or restores what was there. The
 * back key and the exit button share ShowExitPopUp, whose guard reads the pop-up's own active
 * flag, so no separate open state is kept. NoButton undoes each change that opening made.
 */
#include "frontend/ExitPopUp.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "frontend/ParentsGate.h"

namespace frontend {

using engine::setShown;
void ExitPopUp::start() {
    // Hidden whatever the scene was authored with; ShowExitPopUp refuses to open unless the pop-up
    // is inactive.
    setShown(ExitPopBg, false);
    setShown(blackTexture, false);
}

void ExitPopUp::update() {
    // Over a parents' gate the back key is the gate's.
    if (const ParentsGate* gate = ParentsGate::current(); gate && gate->isOpen())
        return;
    // keyHeld is true on each frame the key is down, so this calls repeatedly and relies on the
    // guard in ShowExitPopUp.
    if (engine::Engine::get().input().keyHeld(engine::Key::Escape))
        ShowExitPopUp();
}

void ExitPopUp::ShowExitPopUp() {
    // Opens once: while it is up, the held back key (or a second tap) does nothing.
    const bool popUpHidden = ExitPopBg && !ExitPopBg->activeSelf();
    // A missing ExitPopBg also ends here; hiding the buttons without a pop-up would leave no "no"
    // button to bring them back.
    if (!popUpHidden)
        return;
    engine::log::info("Exit Button Pressed");
    setShown(ExitPopBg, true);
    setShown(blackTexture, true);
    setShown(arrayOfButtonsToHide, false);
}

// Without an audio source the click is silent and the button still does its work.
void ExitPopUp::playClick() {
    if (engine::AudioSource* source = buttonAudioSource.get())
        source->playOneShot(buttonClickSound);
}

void ExitPopUp::YesButton() {
    playClick();
    engine::Engine::get().device().quit();
}

void ExitPopUp::NoButton() {
    playClick();
    setShown(ExitPopBg, false);
    setShown(blackTexture, false);
    setShown(arrayOfButtonsToHide, true);
}

void ExitPopUp::bind(engine::Binder<ExitPopUp>& b) {
    b.field("ExitPopBg", &ExitPopUp::ExitPopBg);
    b.field("blackTexture", &ExitPopUp::blackTexture);
    b.field("arrayOfButtonsToHide", &ExitPopUp::arrayOfButtonsToHide);
    b.field("buttonAudioSource", &ExitPopUp::buttonAudioSource);
    b.field("buttonClickSound", &ExitPopUp::buttonClickSound);
    b.operation("ShowExitPopUp", &ExitPopUp::ShowExitPopUp);
    b.operation("YesButton", &ExitPopUp::YesButton);
    b.operation("NoButton", &ExitPopUp::NoButton);
}

}  // namespace frontend
