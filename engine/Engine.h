// The engine: owns every subsystem and runs one frame at a time.
//
// Frame order (the one place it is written down; Engine::frame follows it):
//   1. time          advance game and real time
//   2. input         apply queued pointer and key events; UI buttons and
//                    collider pointer events (press, held, release)
//   3. start         awake (if not yet) and start of behaviours new this frame
//      game steps    the steps that belong to no scene (the back key)
//   4. update        per-frame steps, in scene order
//   5. routines      delayed routines whose wait is over resume
//   6. tweens        tweens advance; completions run here, so controllers
//                    see their effects in the next frame
//   7. physics       fixed steps, then buffered contact notifications
//   8. animation     animators and particle effects advance (drawing only)
//   9. overlay       behaviours' overlay step (the screen fader)
//  10. drawing       world, UI canvas, overlays
//  11. scene load    a requested load completes at the frame boundary
// Destruction is queued and carried out between passes.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"

namespace engine {

class SceneManager;
class Renderer;
class AudioSystem;
class Physics;
class Assets;
class Settings;
class Device;
class Behaviour;

struct EngineOptions {
    bool headless = true;
    bool audio = false;  ///< open an audio device (never in headless runs)
    int width = 1280, height = 720;
    std::string assetsDir;  ///< empty: the folder beside the executable
    std::string prefsDir;   ///< empty: settings kept in memory only
    bool online = true;
    float fixedDt = 0;           ///< 0: real clock
    bool drawEveryFrame = true;  ///< off: draw only when a picture is asked for
    bool automation = false;
    std::string title = "Frosting";
};

class Engine {
  public:
    explicit Engine(EngineOptions options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The running engine (one at a time).
    static Engine& get();
    static bool exists();

    /// Opens the renderer, audio and assets; false with a reason.
    bool init(std::string* error);
    /// Runs exactly one frame and returns (a browser calls this from its animation callback).
    void frame();
    /// Draws the current state now (screenshots in runs that draw lazily).
    void draw();
    /// Start-up: decodes every picture the active scene shows, pop-ups too,
    /// waiting for them, and draws the scene once without showing it (a GPU
    /// driver compiles its shaders on a first draw), so the first frames of
    /// the loop are ordinary ones.
    void prepareFirstFrame();
    /// Draws the current state now and writes it as PNG; answers its size.
    bool screenshot(const std::string& file, int& w, int& h, std::string* error);
    /// Reads window and touch events into the input queue (windowed runs).
    void pumpPlatformEvents();
    /// Changes the screen size (a window resized, a phone turned); the camera
    /// and every hit test follow at once. False with a reason when it cannot.
    bool resize(int width, int height, std::string* error = nullptr);

    const EngineOptions& options() const { return options_; }
    World& world() { return world_; }
    Time& time() { return time_; }
    Input& input() { return input_; }
    Camera& camera() { return camera_; }
    TweenManager& tweens() { return tweens_; }
    RoutineScheduler& routines() { return routines_; }
    SceneManager& scenes() { return *scenes_; }
    Renderer& renderer() { return *renderer_; }
    AudioSystem& audio() { return *audio_; }
    Physics& physics() { return *physics_; }
    Assets& assets() { return *assets_; }
    Settings& settings() { return *settings_; }
    Device& device() { return *device_; }

    bool quitRequested() const;
    /// Behaviours of the live objects active in the hierarchy, in scene order.
    std::vector<Behaviour*> activeBehaviours() const;
    /// Awakes the behaviours below an object that has not been awoken (scene
    /// creation and first activation).
    void awakeTree(GameObject& root);
    /// Adds a step that belongs to the game rather than to a scene (the back
    /// key): every engine runs it every frame, after the start pass.
    static void addGameStep(std::function<void(Engine&)> step);

    /// Called by the scene manager when a scene replaced the previous one.
    void onSceneReplaced();

  private:
    void inputPass();
    void startPass();
    void updatePass();
    void animationPass(float dt);
    void overlayPass();
    void dispatchPointerToColliders();
    void dispatchPointerToUI();

    EngineOptions options_;
    World world_;
    Time time_;
    Input input_;
    Camera camera_;
    TweenManager tweens_;
    RoutineScheduler routines_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<AudioSystem> audio_;
    std::unique_ptr<Physics> physics_;
    std::unique_ptr<Assets> assets_;
    std::unique_ptr<Settings> settings_;
    std::unique_ptr<Device> device_;
    ObjRef pressedCollider_;  ///< the object whose collider the pointer went down on
    ObjRef pressedButton_;    ///< the UI button the pointer went down on
    std::uint64_t lastRealTicks_ = 0;
};

}  // namespace engine
