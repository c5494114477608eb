#include "frontend/autoplay/MainMenuPlayer.h"

#include <string>

#include "engine/Engine.h"
#include "flow/GoToNextSceneScript.h"
#include "flow/autoplay/ScenePlayer.h"
#include "frontend/autoplay/ParentsGatePlayer.h"

namespace frontend {
namespace {

/// Real seconds the intro may take, pop-ups included, before play is pressable.
constexpr double kIntroSeconds = 20;
constexpr int kFirstPlayScene = 1;

/// The buttons that close what may be open over the menu, topmost first.
constexpr const char* kCloseButtons[] = {"PageClose", "PanelOkay", "Decline",
                                         "PopUpOkay", "ExitNo",    "RateLater"};

bool shown(flow::autoplay::PlayContext& play, const std::string& name) {
    return play.value("#" + name + ".active") == true;
}

}  // namespace

bool playMainMenu(flow::autoplay::PlayContext& play) {
    engine::Engine& engine = play.engine();
    const double until = engine.time().realTime + kIntroSeconds;
    for (;;) {
        // Whatever a child left open is closed the way a parent would, the
        // topmost first: the consent panel lies over the notice, and the
        // privacy page and panel over both. Declining consent asks for
        // general advertising only.
        // A gate a child opened is closed as a grown-up would who did not mean
        // to leave the game: it lies over everything. (Keys the child tapped
        // may already have used up its tries.) All of these are closed also
        // after play was pressed: one that stopped time holds the way out.
        if (parentsGateOpen(play)) {
            if (!play.click("#GateClose"))
                return false;
            continue;
        }
        const char* close = nullptr;
        for (const char* button : kCloseButtons)
            if (shown(play, button)) {
                close = button;
                break;
            }
        if (close) {
            if (play.value("#" + std::string(close) + ".interactable") == true &&
                !play.click("#" + std::string(close)))
                return false;
        } else if (play.value("#RateDim.raycastTarget") == true) {
            // The rate-us pop-up is coming up: its dim already takes every
            // touch, so a press on play now would be lost. Wait for "later".
        } else if (flow::GoToNextSceneScript::sceneIsBeingLeft()) {
            // Play was pressed (by the child before, or just now): with
            // nothing open and time running, the game is on its way.
            if (engine.time().timeScale > 0)
                return true;
        } else if (shown(play, "PlayButton") && play.value("#PlayButton.interactable") == true) {
            // Something drawn over the button may catch the touch: the next
            // round of the loop sees whether the press took.
            if (!play.pressNextButton(kFirstPlayScene))
                return false;
        }
        if (engine.time().realTime >= until)
            return play.fail("the play button did not become pressable within " +
                             std::to_string(static_cast<int>(kIntroSeconds)) + " s");
        if (!play.step())
            return false;
    }
}

}  // namespace frontend
