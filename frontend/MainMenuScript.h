// The main menu's scene controller (scene number 0): the intro in which the
// chef walks in, the title drops into place and the play button fades in;
// the background music kept for the whole run; the privacy-policy page. The
// menu is driven by its buttons, so there is no pointer dispatch.
#pragma once

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"
#include "flow/RunState.h"

namespace frontend {

class MainMenuScript : public engine::Behaviour {
  public:
    /// The music object kept across scene loads (from the latest menu visit).
    static inline engine::ObjRef& bgMusic = flow::runState().frontEnd.bgMusic;

    engine::ObjRef title;
    engine::ObjRef character;
    /// The next button to scene 1: authored transparent and not interactable;
    /// the intro fades it in and only then lets it be pressed.
    engine::ObjRef playbutton;
    /// This scene's own copy of the music object ("BGMusic").
    engine::ObjRef bgMusicInstance;
    engine::ObjRef privacyPolicy;  ///< the privacy-policy page
    engine::ObjRef ppbutton;       ///< the privacy-policy button
    engine::ObjRef exit;           ///< the exit button
    bool opened = false;           ///< the privacy-policy page is open

    void start() override;

    /// Opens the privacy-policy page, or closes it when it is open.
    void OnClickPP();

    static void bind(engine::Binder<MainMenuScript>& b);

  private:
    void keepMusic();
    void playIntro();
};

}  // namespace frontend
