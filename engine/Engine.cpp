/*
 * Owns the game's subsystems and drives them in one fixed order per frame. The constructor builds
 * them and registers the instance for get; init then opens SDL, the renderer and the sound, and
 * has to succeed before frame is called. pumpPlatformEvents is a separate call that hands device
 * events to the input, and the next frame passes them to UI and colliders before behaviours,
 * routines, tweens, physics, animation and drawing run. Destroyed objects are flushed between
 * these steps, and a pending scene change is completed at the very end of the frame.
 */
#include "engine/Engine.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Assets.h"
#include "engine/platform/AssetsFolder.h"
#include "engine/platform/Device.h"
#include "engine/platform/Settings.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiLayout.h"

namespace engine {
namespace {
// Set by the constructor and cleared by the destructor. get dereferences it unchecked, so code
// that may run without an engine asks exists first.
Engine* gEngine = nullptr;

// SDL may give no base path; findAssetsFolder then receives an empty string.
std::string defaultAssetsDir() {
    char* base = SDL_GetBasePath();
    std::string dir = findAssetsFolder(base ? base : "");
    SDL_free(base);
    return dir;
}

}  // namespace

Engine::Engine(EngineOptions options)
    : options_(std::move(options)),
      scenes_(std::make_unique<SceneManager>()),
      renderer_(std::make_unique<Renderer>()),
      audio_(std::make_unique<AudioSystem>()),
      physics_(std::make_unique<Physics>()),
      settings_(std::make_unique<Settings>(options_.prefsDir)),
      device_(std::make_unique<Device>()) {
    gEngine = this;
    if (options_.assetsDir.empty())
        options_.assetsDir = defaultAssetsDir();
    assets_ = std::make_unique<Assets>(options_.assetsDir);
    // The null check matters at shutdown, where the destructor releases assets_ before it closes
    // the audio.
    audio_->reloadSound = [this](const AudioClip& clip) {
        return assets_ && assets_->reloadSound(clip.name);
    };
    device_->online = options_.online;
    device_->recordOnly = options_.automation;
    // Wakes objects as soon as they become active instead of waiting for the next start pass.
    world_.onActivated = [this](GameObject& o) { awakeTree(o); };
    // Physics and tweens refer to scene objects, so they let go of one before it disappears.
    world_.onDestroying = [this](GameObject& o) {
        physics_->forget(o);
        tweens_.killAll(o);
    };
}

// The order matters: routines and tweens go before the objects they act on, and the assets go
// while the renderer that made their textures still exists.
Engine::~Engine() {
    routines_.clear();
    tweens_.clear();
    world_.clear();
    physics_->reset();
    assets_.reset();
    audio_->close();
    renderer_.reset();
    if (TTF_WasInit())
        TTF_Quit();
    // Another engine may have registered itself since, and its pointer must stay.
    if (gEngine == this)
        gEngine = nullptr;
}

Engine& Engine::get() {
    return *gEngine;
}
bool Engine::exists() {
    return gEngine != nullptr;
}

bool Engine::init(std::string* error) {
    // SDL picks its video driver during SDL_Init, so the hint comes before it.
    if (options_.headless)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    // SDL can turn touches into mouse events and the reverse. With both switched off, one tap does
    // not reach the input twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (error)
            *error = std::string("cannot start SDL: ") + SDL_GetError();
        return false;
    }
    // The font library is shared by the whole process, so it is started only if it is not running
    // yet.
    if (!TTF_WasInit() && TTF_Init() != 0) {
        if (error)
            *error = std::string("cannot start the font library: ") + TTF_GetError();
        return false;
    }
    const bool opened =
        options_.headless
            ? renderer_->openHeadless(options_.width, options_.height, error)
            : renderer_->openWindow(options_.width, options_.height, options_.title, error);
    if (!opened)
        return false;
    assets_->setRenderer(renderer_->sdl());
    // The real output can differ from the requested size, for example on a high-density display,
    // so the camera is set from what the renderer reports.
    int w = options_.width, h = options_.height;
    renderer_->outputSize(w, h);
    camera_.setScreenSize(w, h);
    assets_->setDrawScale(renderer_->pixelsPerUnit(camera_));

    // Sound is optional: a failure is logged and init goes on. A headless engine passes false
    // whatever the audio option says.
    if (!audio_->open(options_.audio && !options_.headless))
        log::info(audio_->whyClosed().empty() ? "audio: no device, the game runs silent"
                                              : "audio: no sound device (" + audio_->whyClosed() +
                                                    "), the game runs silent");
    assets_->setAudioOpen(audio_->isOpen());

    // The layers are replaced only after the whole file has parsed and converted, so a broken file
    // is logged and leaves them as they were.
    if (auto layers = assets_->readFile("layers.json")) {
        try {
            SortingLayers::set(nlohmann::json::parse(*layers).get<std::vector<std::string>>());
        } catch (const std::exception& e) {
            log::error(std::string("layers.json: ") + e.what());
        }
    }
    scenes_->catalog().scan(*assets_);
    // Taken last, so that the first frame's time step does not include the loading above.
    lastRealTicks_ = SDL_GetPerformanceCounter();
    return true;
}

// If the renderer cannot resize, the camera and the draw scale keep their old values.
bool Engine::resize(int width, int height, std::string* error) {
    if (!renderer_->resize(width, height, *assets_, error))
        return false;
    int w = width, h = height;
    renderer_->outputSize(w, h);
    camera_.setScreenSize(w, h);
    assets_->setDrawScale(renderer_->pixelsPerUnit(camera_));
    return true;
}

bool Engine::quitRequested() const {
    return device_->quitRequested();
}

void Engine::pumpPlatformEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                device_->quit();
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Mouse events made from touches are skipped because the finger cases below handle
                // those, and buttons other than the left are ignored.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                    break;
                input_.devicePointer(
                    e.type == SDL_MOUSEBUTTONDOWN ? Input::PointerAction::Down
                                                  : Input::PointerAction::Up,
                    {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID)
                    break;
                input_.devicePointer(Input::PointerAction::Move, {static_cast<float>(e.motion.x),
                                                                  static_cast<float>(e.motion.y)});
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                // Only the first finger is the pointer.
                static SDL_FingerID first = -1;
                // -1 means that no finger is tracked. If finger 3 is down and finger 7 follows, 7
                // fails the next check and is ignored until 3 has lifted.
                if (e.type == SDL_FINGERDOWN && first == -1)
                    first = e.tfinger.fingerId;
                if (e.tfinger.fingerId != first)
                    break;
                int w = 0, h = 0;
                renderer_->outputSize(w, h);
                // Finger positions are fractions of the window: 0.5 on an output 1280 pixels wide
                // is pixel 640.
                const Vec2 p{e.tfinger.x * w, e.tfinger.y * h};
                const auto action = e.type == SDL_FINGERDOWN ? Input::PointerAction::Down
                                    : e.type == SDL_FINGERUP ? Input::PointerAction::Up
                                                             : Input::PointerAction::Move;
                // Comes after the check above, so only lifting the tracked finger frees the place
                // for another.
                if (e.type == SDL_FINGERUP)
                    first = -1;
                input_.devicePointer(action, p);
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (e.key.repeat)
                    break;
                // SDLK_AC_BACK is the back button on Android, which acts as Escape.
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
                    input_.queueKey(Key::Escape, e.type == SDL_KEYDOWN);
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    int w = 0, h = 0;
                    renderer_->outputSize(w, h);
                    camera_.setScreenSize(w, h);
                }
                // A window shown again may have lost its pixels meanwhile.
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                    e.window.event == SDL_WINDOWEVENT_SHOWN ||
                    e.window.event == SDL_WINDOWEVENT_RESTORED)
                    renderer_->redrawNext();
                break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
            case SDL_APP_DIDENTERFOREGROUND:
                // After these events the picture drawn earlier may be gone, so the next frame is
                // drawn anew.
                renderer_->redrawNext();
                break;
            default:
                break;
        }
    }
}

namespace {
/// Real time a frame may spend making textures of pictures decoded ahead of
/// their scene (on the web, decoding them too): a quarter of a 60 Hz frame,
/// so the bar of the loading screen stays smooth.
constexpr double kPictureDecodeBudgetSeconds = 0.004;

// A local static is built on first use, so steps can be added even while other statics are still
// being initialised. All engines in the process share the list.
std::vector<std::function<void(Engine&)>>& gameSteps() {
    static std::vector<std::function<void(Engine&)>> steps;
    return steps;
}
}  // namespace

void Engine::frame() {
    // 1. time
    float dt = options_.fixedDt;
    const std::uint64_t now = SDL_GetPerformanceCounter();
    // A positive fixedDt replaces the real clock. Otherwise the step is the time since the last
    // frame, limited to 0.1 s, so a stall of 2 s moves the game on by 0.1 s.
    if (dt <= 0) {
        dt = static_cast<float>(static_cast<double>(now - lastRealTicks_) /
                                static_cast<double>(SDL_GetPerformanceFrequency()));
        dt = std::clamp(dt, 0.0f, 0.1f);  // a stall is not a leap
    }
    lastRealTicks_ = now;
    time_.advance(dt);
    routines_.beginFrame();

    // 2. input
    inputPass();
    // Each flush removes what the step before it destroyed, so the next step does not meet those
    // objects.
    world_.flushDestroyed();
    // 3. start
    startPass();
    world_.flushDestroyed();
    // Game steps run after new behaviours have started and before any update of this frame.
    for (const auto& step : gameSteps())
        step(*this);
    world_.flushDestroyed();
    // 4. update
    updatePass();
    world_.flushDestroyed();
    // 5. routines
    routines_.tick(time_.deltaTime, time_.unscaledDeltaTime);
    world_.flushDestroyed();
    // 6. tweens
    tweens_.tick(time_.deltaTime, time_.unscaledDeltaTime);
    world_.flushDestroyed();
    // 7. physics
    physics_->step(world_, time_.deltaTime);
    world_.flushDestroyed();
    // 8. animation
    animationPass(time_.deltaTime);
    // 9. overlay
    overlayPass();
    world_.flushDestroyed();
    // 10. drawing
    if (options_.drawEveryFrame)
        draw();
    // 11. pictures and sounds prepared ahead (the next scene's), a few per frame
    if (assets_->picturesWaiting() > 0 || assets_->clipsWaiting() > 0)
        assets_->decodePrepared(kPictureDecodeBudgetSeconds);
    // 12. scene load
    scenes_->completePending(*this);
}

void Engine::draw() {
    renderer_->drawFrame(world_, camera_, *assets_);
}

void Engine::prepareFirstFrame() {
    // At the size the scene's camera shows them, not the one before it, and
    // all of them, pop-ups too: a child may open one in the first second.
    assets_->setDrawScale(renderer_->pixelsPerUnit(camera_));
    // Runs after the draw scale is set, and finishPrepared then completes the waiting pictures
    // before warmUp needs them.
    scenes_->prepareActivePictures(*this);
    assets_->finishPrepared();
    renderer_->warmUp(world_, camera_, *assets_);
}

bool Engine::screenshot(const std::string& file, int& w, int& h, std::string* error) {
    // Has to come before draw, since it asks the renderer to keep the very frame that draw
    // produces.
    renderer_->keepNextFrame();
    draw();
    return renderer_->screenshot(file, w, h, error);
}

// Returns a copy, so a pass can go on while behaviours create objects. It includes disabled and
// unstarted behaviours, which the callers filter out themselves.
std::vector<Behaviour*> Engine::activeBehaviours() const {
    std::vector<Behaviour*> out;
    for (GameObject* o : world_.objects()) {
        if (o->isTemplate || !o->activeInHierarchy())
            continue;
        for (auto& c : o->components())
            if (auto* b = dynamic_cast<Behaviour*>(c.get()))
                out.push_back(b);
    }
    return out;
}

void Engine::awakeTree(GameObject& root) {
    if (root.isTemplate || !root.activeInHierarchy())
        return;
    std::vector<Behaviour*> list = root.getInChildren<Behaviour>();
    for (Behaviour* b : list) {
        // Checked again for each behaviour, because an earlier awake in this loop may have woken
        // it or switched its object off. A disabled behaviour is still woken.
        if (b->awoken_ || !b->object().activeInHierarchy())
            continue;
        // Marked before the call, so an awake that activates objects and comes back here does not
        // run twice.
        b->awoken_ = true;
        b->awake();
    }
}

// Starts each behaviour once, in the first frame that finds it active and enabled; a disabled one
// waits until it is enabled.
void Engine::startPass() {
    for (Behaviour* b : activeBehaviours()) {
        if (b->started_ || !b->enabled || b->object().pendingDestroy())
            continue;
        // Catches behaviours that awakeTree has not reached, so that awake comes before start in
        // every case.
        if (!b->awoken_) {
            b->awoken_ = true;
            b->awake();
        }
        b->started_ = true;
        b->start();
    }
}

void Engine::updatePass() {
    // The list is taken once: behaviours added during the pass start next frame.
    for (Behaviour* b : activeBehaviours()) {
        // The list was taken before the pass, so an earlier update may since have disabled,
        // destroyed or deactivated this one.
        if (!b->started_ || !b->enabled || b->object().pendingDestroy() ||
            !b->object().activeInHierarchy())
            continue;
        b->update();
    }
}

void Engine::animationPass(float dt) {
    for (GameObject* o : world_.objects()) {
        if (!o->activeInHierarchy())
            continue;
        if (auto* a = o->get<Animator>())
            a->advance(dt);
        if (auto* p = o->get<ParticleSystem>())
            p->advance(dt);
    }
}

void Engine::overlayPass() {
    // Overlays last one frame: they are cleared here and each started behaviour adds its own
    // again.
    renderer_->clearOverlays();
    for (Behaviour* b : activeBehaviours())
        if (b->enabled && b->started_ && !b->object().pendingDestroy())
            b->onOverlay();
}

void Engine::inputPass() {
    // The input settles this frame's pressed, held and released states first, since both
    // dispatchers read them.
    input_.beginFrame();
    dispatchPointerToUI();
    dispatchPointerToColliders();
}

namespace {

/// The top-most touch-catching UI element under a screen point, or null.
GameObject* uiHit(World& world, const Camera& camera, Vec2 screen) {
    GameObject* hit = nullptr;
    for (GameObject* o : world.objects()) {  // scene order is draw order: the last hit is on top
        if (o->isTemplate || !o->activeInHierarchy())
            continue;
        auto* img = o->get<Image>();
        // An image with raycastTarget off lets the touch through to whatever lies beneath it.
        if (!img || !img->enabled || !img->raycastTarget)
            continue;
        const ScreenRect r = uiScreenRect(*o, camera);
        if (screen.x >= r.x && screen.x <= r.x + r.w && screen.y >= r.y && screen.y <= r.y + r.h)
            hit = o;
    }
    return hit;
}

// Climbs from the touched element to the nearest button, so a touch on a picture inside a button
// counts for that button.
Button* buttonOf(GameObject* o) {
    for (; o; o = o->parent())
        if (auto* b = o->get<Button>())
            return b;
    return nullptr;
}

// The layer outweighs the order within it: layer 2 with order 5 ranks 200005, above layer 1 with
// order 900 at 100900. This holds while orders stay well below 100000. Objects without a sprite
// rank at -1000000, behind the sprites.
int drawRank(const GameObject& o) {
    auto* r = o.get<SpriteRenderer>();
    return r ? SortingLayers::index(r->sortingLayer) * 100000 + r->sortingOrder : -1000000;
}

}  // namespace

void Engine::dispatchPointerToUI() {
    const Vec2 p = input_.pointerScreen();
    // A press only remembers the button. It fires on release, and only if the pointer is still
    // over the same button, so sliding off cancels it.
    if (input_.pointerPressed()) {
        Button* b = buttonOf(uiHit(world_, camera_, p));
        pressedButton_ = b ? &b->object() : nullptr;
    } else if (input_.pointerReleased()) {
        GameObject* pressed = pressedButton_.get();
        // Cleared before press runs, so whatever the handler does, this touch is already over.
        pressedButton_ = nullptr;
        if (!pressed)
            return;
        Button* b = buttonOf(uiHit(world_, camera_, p));
        if (b && &b->object() == pressed && b->interactable && pressed->activeInHierarchy())
            b->press();
    }
}

void Engine::dispatchPointerToColliders() {
    // Each behaviour is tested right before its call, since a callback before it may have disabled
    // it or its object.
    auto callAll = [](GameObject& o, void (Behaviour::*fn)()) {
        for (Behaviour* b : o.getAll<Behaviour>())
            if (b->isActiveAndEnabled())
                (b->*fn)();
    };
    if (input_.pointerPressed()) {
        // A touch-catching UI element over the world takes the press for itself.
        if (uiHit(world_, camera_, input_.pointerScreen())) {
            // Forgetting the collider also keeps the hold and release of this touch from reaching
            // the world.
            pressedCollider_ = nullptr;
            return;
        }
        const Vec3 w = camera_.screenToWorld(input_.pointerScreen());
        GameObject* best = nullptr;
        for (GameObject* o : world_.objects()) {
            // Objects without a behaviour have nothing to call, so they are passed over and do not
            // block those behind them.
            if (o->isTemplate || !o->activeInHierarchy() || !o->get<Behaviour>())
                continue;
            bool hit = false;
            if (auto* c = o->get<Collider2D>(); c && c->enabled && c->overlapPoint(w.xy()))
                hit = true;
            // Compares depth as well, unlike the 2D test above, which uses x and y alone.
            if (auto* c = o->get<BoxCollider3D>(); c && c->enabled && c->bounds().contains(w))
                hit = true;
            // On equal rank the later object in scene order wins, matching the rule in uiHit.
            if (hit && (!best || drawRank(*o) >= drawRank(*best)))
                best = o;
        }
        pressedCollider_ = best;
        if (best)
            callAll(*best, &Behaviour::onPointerDown);
        // The frame of the press sends onPointerDown alone; onPointerHeld begins with the next
        // one.
        return;
    }
    // The object that took the press keeps receiving hold and release even when the pointer has
    // left it, because no new hit test is made here.
    GameObject* pressed = pressedCollider_.get();
    if (!pressed)
        return;
    if (input_.pointerReleased()) {
        pressedCollider_ = nullptr;
        callAll(*pressed, &Behaviour::onPointerUp);
    } else if (input_.pointerHeld()) {
        callAll(*pressed, &Behaviour::onPointerHeld);
    }
}

// The step stays for the life of the process and runs in each later frame, in the order of adding.
void Engine::addGameStep(std::function<void(Engine&)> step) {
    gameSteps().push_back(std::move(step));
}

// Drops what still refers to the old scene. With both pressed objects forgotten, a touch begun
// before the change cannot press or release anything after it.
void Engine::onSceneReplaced() {
    routines_.dropOrphans();
    tweens_.killUnowned();
    pressedCollider_ = nullptr;
    pressedButton_ = nullptr;
}

}  // namespace engine
