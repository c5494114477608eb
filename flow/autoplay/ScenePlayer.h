// The players of --autoplay: one per scene controller, each finishing its
// scene the way a child would, through the pointer and the buttons (never
// by calling the controller's steps), then pressing the next button. A scene
// registers its player with its behaviours:
//
//     bool playDressUp(flow::autoplay::PlayContext& play) {
//         for (const char* item : {"Hat (1)", "Shirt (2)", "Apron (3)", "Shoes (4)"})
//             if (!play.drag(std::string("#") + item, "#Chef", 30))
//                 return false;
//         return play.pressNextButton();
//     }
//     ...
//     flow::autoplay::registerScenePlayer("DressingScript", playDressUp);
//
// Places are the automation protocol's targets (docs/automation.md): a world
// position [x, y], {"screen": [px, py]}, or a path such as "#Hat (1)".
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace engine {
class Engine;
}
namespace engine::automation {
class Driver;
}

namespace flow::autoplay {

using Json = nlohmann::json;

/// What a player works with: the driver's pointer, buttons and paths, and
/// the run's picture folder. Every call runs frames; a refused one answers
/// false and keeps the reason, so a player can simply `return false`.
/// Waits are bounded in real seconds, so they hold with a fixed frame time
/// and with the real clock alike. Once the scene being played is left (a
/// child's press, the back key, a routine already under way), every move
/// answers false at once and `sceneLeft` says so: the player gives up there
/// and the next scene's player takes over.
class PlayContext {
  public:
    PlayContext(engine::Engine& engine, engine::automation::Driver& driver,
                std::string screenshotDir);

    engine::Engine& engine() { return engine_; }
    engine::automation::Driver& driver() { return driver_; }

    // --- the pointer and the buttons ---
    bool tap(const Json& at);
    bool drag(const Json& from, const Json& to, int frames = 20);
    /// Drags through world points (see PathDrag.h: `arc`, `strokes`), a few
    /// frames a leg: rubbing, stirring, a dial turned through an arc.
    bool dragAlong(const std::vector<engine::Vec2>& path, int framesPerLeg = 4,
                   bool release = true);
    /// Presses a UI button as a touch would (something drawn over it catches the touch).
    bool click(const std::string& buttonPath);

    // --- time ---
    bool step(int frames = 1);
    /// Runs frames for that many seconds of real time (game time may stand still).
    bool waitSeconds(double seconds);
    /// Runs frames until the path reads `equals`; false after `maxSeconds` of real time.
    bool waitFor(const std::string& path, const Json& equals, double maxSeconds = 20);
    /// Runs frames until `done` answers true (asked before each frame); false
    /// when a frame was refused (the reason is kept), when the scene was left
    /// (`done` is not asked again, so it may hold the scene's objects) or after
    /// `maxSeconds` of real time (the caller gives the reason with `fail`).
    bool stepUntil(const std::function<bool()>& done, double maxSeconds);
    /// A finger presses only what it can see: an object still coming onto
    /// the screen (sliding in) is waited for, up to a moment, before a press
    /// or drag starts on it; then the press goes ahead wherever it is.
    void waitUntilOnScreen(const Json& at);
    static constexpr double kOnScreenWaitSeconds = 2.0;
    /// The value at a path, or null when it names nothing.
    Json value(const std::string& path);

    // --- the scene being played ---
    /// Marks the active scene as the one being played (a new context starts with it).
    void beginScene();
    /// A scene has loaded since `beginScene`: the one being played is gone.
    bool sceneLeft() const;

    // --- the end of a scene ---
    /// Waits for the scene's next button (an active, interactable UI button
    /// carrying GoToNextSceneScript; with `sceneNumber` >= 0 the one that
    /// requests it), saves the scene's picture and presses the button.
    bool pressNextButton(int sceneNumber = -1, double maxSeconds = 20);
    /// Saves the picture of the scene as it stands (when a folder was given).
    void saveScenePicture();

    /// Gives up the scene: keeps the reason and answers false.
    bool fail(const std::string& why);
    const std::string& failure() const { return failure_; }
    void clearFailure() { failure_.clear(); }

  private:
    bool ran(const Json& answer);

    engine::Engine& engine_;
    engine::automation::Driver& driver_;
    std::string screenshotDir_;
    int pictures_ = 0;
    std::string failure_;
    int sceneLoads_ = 0;  ///< scene loads completed when the scene being played began
};

/// Finishes the active scene and presses its next button; false (with the
/// reason in the context) when it cannot.
using ScenePlayer = std::function<bool(PlayContext&)>;

/// Registers the player of the scenes whose controller is `controllerClass`.
/// A scene left under its player counts as finished: the player answers true.
void registerScenePlayer(const std::string& controllerClass, ScenePlayer player);

/// The path ("#name") of a scene object read from a field: its description,
/// or its name; empty for anything else (null, a missing object).
std::string objectPath(const Json& objectOrName);
/// The player of a controller class, or null.
const ScenePlayer* scenePlayer(const std::string& controllerClass);
/// The controller classes that have a player.
std::vector<std::string> scenePlayerClasses();

}  // namespace flow::autoplay
