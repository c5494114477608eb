// The automation driver: runs the protocol's commands (docs/automation.md)
// against an engine, in process. The stdio server and the game's own tests
// share it, so a test drives a scene exactly as a QA script does.
//
// A command is a JSON object {"cmd": name, ...arguments} ("command" is
// accepted for "cmd"). Every answer has "ok"; a failed one has "error" naming
// the path or argument, changed nothing and ran no frame. Answers of commands
// that ran frames carry "frame" (engine.time().frame) and "scene" (the active
// scene's name). `find` answers the description's members beside "ok".
//
// Nothing moves unless a command runs frames: each is one engine.frame(),
// with pointer and key events queued on engine.input() just before it.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace engine {
class Engine;
class PointerRelay;
}  // namespace engine

namespace engine::automation {

using Json = nlohmann::json;

class Driver {
  public:
    explicit Driver(Engine& engine);

    /// Runs one command and answers it.
    Json handle(const Json& command);

    /// The game's scene numbers for `load` with a number; nothing for an unknown one.
    std::function<std::optional<std::string>(int)> sceneNameForNumber;
    /// The advertising network's `ads` answer: applies `set` (null when absent)
    /// and answers its record (null: none yet); throws std::invalid_argument to
    /// refuse a `set`.
    /// When empty, defaultAdsHandler answers.
    std::function<Json(const Json& set)> adsHandler;
    /// The answer of every driver without its own: the stand-in network puts
    /// itself here when it is linked into the program. Empty, `ads` answers an
    /// empty record.
    static std::function<Json(const Json& set)>& defaultAdsHandler();
    /// Commands a layer above the engine adds to every driver (the front end's
    /// `gate`), by name. An extension answers from the command's arguments and
    /// throws std::invalid_argument to refuse it; it may not replace a built-in.
    using Extension = std::function<Json(const Json& args)>;
    static std::map<std::string, Extension>& extensions();
    /// Runs after every frame a command runs (a windowed run shows and paces it).
    std::function<void()> afterFrame;
    /// When set, the pointer actions of commands go out through this relay
    /// and come back from the device (a browser page turns them into
    /// touches); each waits, running no frame, until it is back.
    PointerRelay* relay = nullptr;
    /// Gives the device a turn while a relayed action is out: the page's turn,
    /// then the platform's events. A run ended meanwhile stops the wait.
    std::function<void()> awaitDevice;

    /// True once a `quit` command has been answered.
    bool quitAsked() const { return quitAsked_; }
    /// Ends the run (the window was closed): every later command that would run
    /// a frame answers "ok": false with the reason, and runs none.
    void endRun(const std::string& why);
    bool ended() const { return !endedWhy_.empty(); }

    // --- the same commands as typed calls; each answers what handle() answers ---
    Json state();
    Json step(int frames = 1);
    Json stepSeconds(double seconds);
    Json until(const std::string& path, const Json& equals, int maxFrames);
    Json get(const std::string& path);
    /// The value at a path; throws std::runtime_error with the error when it names nothing.
    Json value(const std::string& path);
    Json set(const std::string& path, const Json& value);
    Json find(const std::string& name);
    Json pointer(const std::string& action, const Json& at = nullptr);
    Json tap(const Json& at);
    Json drag(const Json& from, const Json& to, int frames = 20, bool release = true);
    Json click(const std::string& path);
    Json key(const std::string& action, const std::string& key = "escape");
    Json load(const Json& scene);

  private:
    using Command = Json (Driver::*)(const Json& args);
    static const std::map<std::string, Command>& commands();

    Json cmdState(const Json& args);
    Json cmdStep(const Json& args);
    Json cmdUntil(const Json& args);
    Json cmdGet(const Json& args);
    Json cmdSet(const Json& args);
    Json cmdFind(const Json& args);
    Json cmdButtons(const Json& args);
    Json cmdPointer(const Json& args);
    Json cmdTap(const Json& args);
    Json cmdDrag(const Json& args);
    Json cmdClick(const Json& args);
    Json cmdKey(const Json& args);
    Json cmdLoad(const Json& args);
    Json cmdOnline(const Json& args);
    Json cmdSeed(const Json& args);
    Json cmdLog(const Json& args);
    Json cmdSounds(const Json& args);
    Json cmdUrls(const Json& args);
    Json cmdSettings(const Json& args);
    Json cmdScreenshot(const Json& args);
    Json cmdAds(const Json& args);
    Json cmdQuit(const Json& args);
    Json cmdResize(const Json& args);

    /// The screen point of the target in argument `name`; throws when it names no place.
    Vec2 target(const Json& args, const char* name);
    void runFrame();
    /// Pointer down at a screen point: first a release frame when still held.
    void press(Vec2 screen);
    /// Pointer up where it is (a frame with nothing pressed when not held).
    void release();
    void moveTo(Vec2 screen);
    /// One pointer event for the next frame: queued, or sent out through the relay.
    void sendPointer(Input::PointerAction action, Vec2 screen);
    /// Sends one action out through the relay and waits until it is back.
    void relayPointer(Input::PointerAction action, Vec2 screen);
    /// `answer` plus the frame count and the active scene.
    Json framed(Json answer = Json::object()) const;

    Engine& engine_;
    bool quitAsked_ = false;
    std::string endedWhy_;
};

}  // namespace engine::automation
