#include "app/Run.h"

#include <SDL.h>
#include <stdlib.h>
#include <sys/resource.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
// EM_ASM's JavaScript names its arguments $0, $1, ...
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"
#endif

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/FramePacer.h"
#include "app/FrameReport.h"
#include "app/Registration.h"
#include "engine/Engine.h"
#include "engine/automation/Autoplay.h"
#include "engine/automation/Driver.h"
#include "engine/automation/StdioServer.h"
#include "engine/core/Log.h"
#include "engine/input/PointerRelay.h"
#include "engine/platform/Assets.h"
#include "engine/scene/SceneManager.h"
#include "flow/SceneNames.h"

namespace app {
namespace {

constexpr const char* kFirstScene = "1. Main Menu Scene";
constexpr double kFrameSeconds = 1.0 / 60.0;

// Taken while the program's statics are set up, just before main(): the
// start-up figure then covers everything but loading the executable itself.
const auto gProcessStart = std::chrono::steady_clock::now();

/// A fresh folder of its own under the system's temporary folder, removed at the end.
class TempFolder {
  public:
    TempFolder() {
        std::error_code ec;
        std::string pattern =
            (std::filesystem::temp_directory_path(ec) / "frosting-prefs-XXXXXX").string();
        if (ec)
            pattern = "/tmp/frosting-prefs-XXXXXX";
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        if (::mkdtemp(buf.data()))
            path_ = buf.data();
    }
    ~TempFolder() {
        if (path_.empty())
            return;
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

std::string playerPrefsDir() {
    char* p = SDL_GetPrefPath("Frosting", "Frosting");
    std::string dir = p ? p : "";
    SDL_free(p);
    return dir;
}

/// False when SDL found no display and fell back to drawing into nothing (it
/// does so on its own when every real video driver fails); a driver the user
/// asked for by name counts as a display.
bool hasDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver)
        return false;
    const std::string name = driver;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return (name != "offscreen" && name != "dummy") || (asked && name == asked);
}

/// Scenes for the developers (the engine's test scene) live apart from the game's.
bool isDeveloperScene(const engine::SceneCatalog& catalog, const std::string& name) {
    return catalog.fileOf(name).starts_with("scenes/dev/");
}

/// A Linux desktop session without any display to open a window on: told
/// before SDL and its libraries try every video driver and print their own
/// complaints. (SDL_VIDEODRIVER set by hand is left to SDL.)
bool noDisplayInEnvironment() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    return !set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER");
#else
    return false;
#endif
}

/// "2. Chef Dress Up Scene" before "10. MiniGame Scene": numbered scenes in
/// play order, then the rest by name; the game's scenes or the developers'.
std::vector<std::string> sceneList(const engine::SceneCatalog& catalog, bool developers) {
    std::vector<std::string> names;
    for (const std::string& n : catalog.names())
        if (isDeveloperScene(catalog, n) == developers)
            names.push_back(n);
    auto number = [](const std::string& n) {
        const long v = std::strtol(n.c_str(), nullptr, 10);
        return v > 0 ? v : 1L << 30;
    };
    std::stable_sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) {
        return number(a) != number(b) ? number(a) < number(b) : a < b;
    });
    return names;
}

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names)
        out += (out.empty() ? "\"" : ", \"") + n + "\"";
    return out.empty() ? "(none)" : out;
}

void reportFirstFrame() {
    const auto now = std::chrono::steady_clock::now();
    const double ms = std::chrono::duration<double, std::milli>(now - gProcessStart).count();
    const long long unixNs = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count();
    std::fprintf(stderr, "timing: first frame drawn %.1f ms after start (unix ns %lld)\n", ms,
                 unixNs);
}

#ifndef __EMSCRIPTEN__
/// The player's game: events, one frame, pacing, until the window closes or
/// the game quits (or `frames` frames have run, when given).
int runLoop(engine::Engine& engine, const Options& options) {
    FramePacer pacer(kFrameSeconds);
    long long ran = 0;
    while (!engine.quitRequested()) {
        engine.pumpPlatformEvents();
        if (engine.quitRequested())
            break;
        engine.frame();
        if (++ran == 1 && options.timing)
            reportFirstFrame();
        if (options.frames > 0 && ran >= options.frames)
            break;
        pacer.waitForNext();
    }
    if (options.timing) {
        rusage u{};
        getrusage(RUSAGE_SELF, &u);
        std::fprintf(stderr, "timing: peak memory %ld KiB after %lld frames\n", u.ru_maxrss, ran);
    }
    return 0;
}
#endif

/// In a windowed scripted run the window stays alive between frames the
/// script asks for; the player's own touches and keys are dropped so they
/// cannot fight the script's (unless the script's own presses come back as
/// touches through a relay). Closing the window ends the run.
void keepWindowAlive(engine::Engine& engine, engine::automation::Driver& driver) {
    SDL_PumpEvents();
    if (!driver.relay)
        SDL_FlushEvents(SDL_KEYDOWN, SDL_MULTIGESTURE);
    // The window's close, not the game's own quit (which a script reads in `state`).
    const bool closed = SDL_HasEvent(SDL_QUIT) == SDL_TRUE;
    engine.pumpPlatformEvents();
    if (closed)
        driver.endRun("the window was closed");
}

/// A test page's autoplay as fast as the browser can run it. Its software
/// WebGL costs far more than the game itself, so such a run draws only every
/// few frames, and always before it waits for a touch (what the page shows is
/// then what the touch aims at).
constexpr long long kUnpacedDrawEvery = 4;
bool browserUnpaced() {
#ifdef __EMSCRIPTEN__
    return EM_ASM_INT({ return Module.unpaced ? 1 : 0; }) != 0;
#else
    return false;
#endif
}

#ifdef __EMSCRIPTEN__
/// The page takes its loading bar away and notes the time.
void tellPageFirstFrame() {
    EM_ASM(if (Module.onFirstFrame) Module.onFirstFrame(););
}

/// The player's game in a browser: the page calls one frame per animation
/// frame, so the loop's state lives on the heap, not on a stack that
/// returning to the browser gives up.
struct BrowserLoop {
    std::unique_ptr<engine::Engine> engine;
    Options options;
    long long ran = 0;
};

void browserFrame(void* arg) {
    auto& loop = *static_cast<BrowserLoop*>(arg);
    loop.engine->pumpPlatformEvents();
    if (loop.engine->quitRequested() ||
        (loop.options.frames > 0 && loop.ran >= loop.options.frames)) {
        emscripten_cancel_main_loop();
        return;
    }
    loop.engine->frame();
    if (++loop.ran == 1) {
        if (loop.options.timing)
            reportFirstFrame();
        tellPageFirstFrame();
    }
}

/// Never returns: the browser calls the frames from here on.
[[noreturn]] void runBrowserLoop(std::unique_ptr<engine::Engine> engine, const Options& options) {
    static BrowserLoop loop;
    loop.engine = std::move(engine);
    loop.options = options;
    emscripten_set_main_loop_arg(browserFrame, &loop, 0, 1);
    std::abort();  // not reached: the call above leaves through the browser
}
#endif

#ifdef __EMSCRIPTEN__
/// The page's side of the touch relay (web/pre.js): the action waiting for
/// its touch, in the game's screen pixels beside the screen's size, or none
/// once it has arrived.
void showPendingTouch(engine::Engine& engine,
                      const std::optional<engine::PointerRelay::Action>& a) {
    if (!a) {
        EM_ASM(Module.touchRelay.settle(););
        return;
    }
    EM_ASM({ Module.touchRelay.publish($0, $1, $2, $3, $4, $5, $6); }, static_cast<double>(a->id),
           static_cast<int>(a->action), a->screen.x, a->screen.y, engine.camera().screenWidth(),
           engine.camera().screenHeight(), static_cast<double>(engine.time().frame));
}
#endif

/// Sends the driver's presses out through the device and back (a browser
/// page turning them into touches); false when this build has no page.
bool relayThroughDevice(engine::Engine& engine, engine::automation::Driver& driver,
                        std::unique_ptr<engine::PointerRelay>& relay) {
#ifdef __EMSCRIPTEN__
    relay = std::make_unique<engine::PointerRelay>(engine.input());
    relay->onChange = [&engine](const auto& a) {
        if (a && !engine.options().drawEveryFrame)
            engine.draw();
        showPendingTouch(engine, a);
    };
    driver.relay = relay.get();
    driver.awaitDevice = [&engine] {
        emscripten_sleep(1);
        engine.pumpPlatformEvents();
    };
    return true;
#else
    (void)engine, (void)driver, (void)relay;
    return false;
#endif
}

int runAutomation(engine::Engine& engine, const Options& options, std::ostream& answers) {
    engine::automation::Driver driver(engine);
    driver.sceneNameForNumber = flow::sceneNameForNumber;
    if (!options.headless)
        driver.afterFrame = [&] { keepWindowAlive(engine, driver); };
    return engine::automation::runStdioServer(driver, std::cin, answers);
}

int runAutoplay(engine::Engine& engine, const Options& options) {
    const auto& hooks = engine::automation::autoplayHooks();
    if (!hooks.playGame) {
        std::fprintf(stderr, "frosting: this build has no autoplay player\n");
        return 1;
    }
    engine::automation::Driver driver(engine);
    driver.sceneNameForNumber = flow::sceneNameForNumber;
    std::unique_ptr<engine::PointerRelay> relay;
    if (options.touchRelay && !relayThroughDevice(engine, driver, relay)) {
        std::fprintf(stderr,
                     "frosting: --touch-relay needs the browser build, whose page sends "
                     "the touches back\n");
        return 2;
    }
    FramePacer pacer(kFrameSeconds);
    FrameReport report;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 frameStart = SDL_GetPerformanceCounter();
    if (!options.headless || options.timing) {
        // Shown and paced like the player's game; with --timing, every
        // frame's work is counted for its scene.
        driver.afterFrame = [&, drawn = false]() mutable {
            if (!engine.options().drawEveryFrame && engine.time().frame % kUnpacedDrawEvery == 0)
                engine.draw();
#ifdef __EMSCRIPTEN__
            if (!drawn)
                tellPageFirstFrame();
#endif
            drawn = true;
            const Uint64 workEnd = SDL_GetPerformanceCounter();
            const std::string scene = options.timing ? engine.scenes().activeScene() : "";
            if (!options.headless)
                pacer.waitForNext();
            // A frame starts when the pacer lets it go: the events taken next
            // are that frame's work, as in the player's loop, not a delay in
            // the schedule.
            const Uint64 next = SDL_GetPerformanceCounter();
            if (options.timing) {
                report.frame(scene, static_cast<double>(workEnd - frameStart) / frequency,
                             static_cast<double>(next - frameStart) / frequency);
                report.soundsHeld(scene, engine.assets().soundsHeld(),
                                  engine.assets().soundBytesHeld());
            }
            frameStart = next;
            if (!options.headless)
                keepWindowAlive(engine, driver);
        };
    }
    const int status = hooks.playGame(driver, {options.screenshotDir});
    if (options.timing)
        report.print(stderr);
    return driver.ended() ? 0 : status;
}

int runGame(const Options& options) {
    const bool scripted = options.automation || options.autoplay;

    // Standard output carries the protocol's answers alone: taken before
    // anything (SDL, a library) could print to it.
    std::unique_ptr<std::ostream> answers;
    if (options.automation) {
        std::signal(SIGPIPE, SIG_IGN);  // a reader that went away ends the run, not the process
        answers = engine::automation::takeStdoutForAnswers();
    }

    // Scripted runs start from a clean settings store unless told otherwise,
    // so runs never share state (nor touch the player's own).
    std::unique_ptr<TempFolder> tempPrefs;
    std::string prefsDir = options.prefsDir;
    if (prefsDir.empty() && scripted) {
        tempPrefs = std::make_unique<TempFolder>();
        prefsDir = tempPrefs->path();
        if (prefsDir.empty())
            engine::log::error("cannot make a temporary settings folder; settings kept in memory");
    } else if (prefsDir.empty()) {
        prefsDir = playerPrefsDir();
        if (prefsDir.empty())
            engine::log::error(std::string("no preferences folder (") + SDL_GetError() +
                               "); settings kept in memory");
    }

    engine::EngineOptions eo;
    eo.headless = options.headless;
    eo.audio = !options.headless;
    eo.width = options.width;
    eo.height = options.height;
    eo.prefsDir = prefsDir;
    eo.online = options.online;
    eo.fixedDt = options.fixedDt > 0 ? options.fixedDt
                 : scripted          ? static_cast<float>(kFrameSeconds)
                                     : 0.0f;
    eo.drawEveryFrame = !(options.autoplay && browserUnpaced());
    eo.automation = scripted;

    if (!options.headless && noDisplayInEnvironment()) {
        std::fprintf(stderr,
                     "frosting: no display to open a window on (neither DISPLAY nor "
                     "WAYLAND_DISPLAY is set).\nRun with --headless to play without a window.\n");
        return 1;
    }
    // The developer behaviours serve the engine's test scenes, reached by --scene.
    if (options.scene.empty())
        registerGameBehaviours();
    else
        registerAllBehaviours();
    auto enginePtr = std::make_unique<engine::Engine>(eo);
    engine::Engine& engine = *enginePtr;
    std::string error;
    if (!engine.init(&error)) {
        if (options.headless)
            std::fprintf(stderr, "frosting: cannot start: %s\n", error.c_str());
        else
            std::fprintf(stderr,
                         "frosting: cannot open a window: %s\n"
                         "No display? Run with --headless to play without a window.\n",
                         error.c_str());
        return 1;
    }

    if (!options.headless && !hasDisplay()) {
        std::fprintf(stderr,
                     "frosting: no display to open a window on (SDL fell back to its \"%s\" "
                     "video driver).\nRun with --headless to play without a window.\n",
                     SDL_GetCurrentVideoDriver());
        return 1;
    }

    const std::string scene = options.scene.empty() ? kFirstScene : options.scene;
    engine::SceneManager& scenes = engine.scenes();
    if (!scenes.catalog().has(scene)) {
        std::fprintf(stderr,
                     "frosting: no scene named \"%s\"; the game's scenes are: %s\n"
                     "  and for developers: %s\n",
                     scene.c_str(), joined(sceneList(scenes.catalog(), false)).c_str(),
                     joined(sceneList(scenes.catalog(), true)).c_str());
        return 2;
    }
    if (!scenes.loadNow(engine, scene, &error)) {
        std::fprintf(stderr, "frosting: scene \"%s\" cannot be loaded: %s\n", scene.c_str(),
                     error.c_str());
        return 1;
    }
    engine.prepareFirstFrame();

    if (options.automation)
        return runAutomation(engine, options, *answers);
    if (options.autoplay)
        return runAutoplay(engine, options);
#ifdef __EMSCRIPTEN__
    runBrowserLoop(std::move(enginePtr), options);
#else
    return runLoop(engine, options);
#endif
}

}  // namespace

int run(const Options& options) {
    const int status = runGame(options);
    SDL_Quit();  // after the engine is gone: video, events and their libraries
#ifdef __EMSCRIPTEN__
    // A page keeps running after main() returns: tell it how the game ended.
    EM_ASM(
        {
            if (Module.onGameEnd)
                Module.onGameEnd($0);
        },
        status);
#endif
    return status;
}

}  // namespace app
