// The back key (Escape on desktop, the phone's back key), the same in every
// scene without any code of the scene's own:
// - a pop-up is open: the key presses the pop-up's cross or "no", the button
//   its content marks with a BackKeyButton (the top-most one, when several
//   pop-ups are open);
// - in a play scene: it opens the "back to the menu?" pop-up, which pauses
//   the game under it; "yes" goes to the menu through the loading screen,
//   "no" resumes exactly where the child was;
// - during the loading screen, and on the bare main menu (whose exit pop-up
//   answers the key itself), it does nothing here.
#pragma once

#include "engine/content/Fields.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Engine;
}

namespace flow {

namespace backkey {

/// Makes every engine answer the back key (once per run of the program).
void install();
/// One frame's answer to the key; run by the engine after the start pass.
void step(engine::Engine& engine);
/// While the "back to the menu?" pop-up is open, scene controllers see no pointer.
bool pausesTheScene();

/// The content file of the pop-up.
inline constexpr const char* kPopUpFile = "prefabs/back_to_menu.json";

}  // namespace backkey

/// Marks the button the back key presses while it is on screen.
class BackKeyButton : public engine::Behaviour {
  public:
    static void bind(engine::Binder<BackKeyButton>&) {}
};

/// The "back to the menu?" pop-up, built over a play scene by the back key.
class BackToMenuPopUp : public engine::Behaviour {
  public:
    engine::ObjRef card;  ///< the card with its yes and no buttons

    ~BackToMenuPopUp() override;
    /// Stops the game under the pop-up; "no" gives back this time scale.
    void pauseGame();
    void YesButton();
    void NoButton();

    /// The open pop-up of the scene, or null.
    static inline BackToMenuPopUp* open = nullptr;

    static void bind(engine::Binder<BackToMenuPopUp>& b);

  private:
    engine::Routine toTheMenu();
    void playClick();
    float pausedTimeScale_ = 1;
    bool leaving_ = false;
};

}  // namespace flow
