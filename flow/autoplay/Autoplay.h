// --autoplay: the game plays itself from the main menu to the eaten cake and
// back to the menu, as a demo and as the end-to-end test. Each scene is
// finished by its own player (flow/autoplay/ScenePlayer.h) through the
// pointer and the buttons, exactly as a child would. registerFlowBehaviours
// plugs both entry points into engine::automation::autoplayHooks(), which is
// how the executable and the monkey tool reach them.
#pragma once

#include <string>

namespace engine {
class Engine;
}
namespace engine::automation {
class Driver;
}

namespace flow {

/// Plays from the active scene (normally the main menu) through every scene
/// until the game is back at the main menu after the final scene, driving
/// the running engine only through `driver`. With a non-empty
/// `screenshotDir`, saves a picture of every scene it finishes there
/// ("NN-<scene>.png"). Answers the exit status: 0 when the round was
/// completed (or the game was asked to quit), 1 when a scene could not be
/// finished (the reason is logged as an error).
int runAutoplay(engine::automation::Driver& driver, const std::string& screenshotDir);
/// The same with a driver of its own.
int runAutoplay(engine::Engine& engine, const std::string& screenshotDir);

/// Finishes the active scene from wherever it stands, with its player, until
/// the scene is left; false with the reason when it cannot.
bool finishScene(engine::automation::Driver& driver, std::string* why);

}  // namespace flow
