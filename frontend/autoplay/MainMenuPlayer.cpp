#include "frontend/autoplay/MainMenuPlayer.h"

#include <string>

#include "engine/Engine.h"
#include "flow/autoplay/ScenePlayer.h"

namespace frontend {
namespace {

/// Real seconds the intro may take, pop-ups included, before play is pressable.
constexpr double kIntroSeconds = 20;
constexpr int kFirstPlayScene = 1;

bool shown(flow::autoplay::PlayContext& play, const std::string& name) {
    return play.value("#" + name + ".active") == true;
}

}  // namespace

bool playMainMenu(flow::autoplay::PlayContext& play) {
    engine::Engine& engine = play.engine();
    const double until = engine.time().realTime + kIntroSeconds;
    for (;;) {
        // The consent panel lies over the notice, so it is answered first;
        // declining asks for general advertising only.
        if (shown(play, "ConsentPanel")) {
            if (!play.click("#Decline"))
                return false;
        } else if (shown(play, "PrivacyPopUp")) {
            if (!play.click("#PopUpOkay"))
                return false;
        } else if (shown(play, "PlayButton") && play.value("#PlayButton.interactable") == true) {
            return play.pressNextButton(kFirstPlayScene);
        }
        if (engine.time().realTime >= until)
            return play.fail("the play button did not become pressable within " +
                             std::to_string(static_cast<int>(kIntroSeconds)) + " s");
        if (!play.step())
            return false;
    }
}

}  // namespace frontend
