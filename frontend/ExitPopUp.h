// The exit pop-up: the Escape key (the device's back key) or an exit button
// asks whether to leave the game; yes quits, no goes back to where the
// player was.
#pragma once

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

namespace frontend {

class ExitPopUp : public engine::Behaviour {
  public:
    engine::ObjRef ExitPopBg;     ///< the pop-up with its yes and no buttons
    engine::ObjRef blackTexture;  ///< the darkening layer behind it
    /// Hidden while the pop-up is up, shown again by the no button.
    std::vector<engine::ObjRef> arrayOfButtonsToHide;
    /// Its own clicks: the pop-up does not rely on a sound hub.
    engine::Ref<engine::AudioSource> buttonAudioSource;
    const engine::AudioClip* buttonClickSound = nullptr;

    void start() override;
    void update() override;

    /// Asks whether to leave, as the back key does: the menu's exit button
    /// opens the pop-up rather than quitting, so a stray tap loses nothing.
    void ShowExitPopUp();
    void YesButton();
    void NoButton();

    static void bind(engine::Binder<ExitPopUp>& b);

  private:
    void playClick();
};

}  // namespace frontend
