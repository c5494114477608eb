// frosting_monkey: plays a scene like a toddler (seeded random presses, drags,
// holds, releases and Escape through the automation driver), then optionally
// lets the autoplay player finish the scene, to show that no touch sequence
// soft-locks it. Meant for the sanitizer build (tools/monkey.sh), where a
// memory fault ends the run with a report.
//
//     frosting_monkey --scene "Engine Test Scene" --frames 2000 --seed 7 --finish
//     frosting_monkey --all --events 1000000 --seed 7
//
// --all plays every scene of the game in its order, each for an equal share
// of the events, and finishes each one with the autoplay player.
#include <CLI/CLI.hpp>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app/Registration.h"
#include "engine/Engine.h"
#include "engine/automation/Autoplay.h"
#include "engine/automation/Driver.h"
#include "engine/automation/Monkey.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "flow/SceneNames.h"

namespace {

struct Totals {
    long long events = 0, frames = 0;
    int faults = 0;
    std::vector<std::string> unfinished;
};

/// Lets the autoplay player finish whatever scene the monkey left the game in.
bool finishScene(engine::Engine& engine, engine::automation::Driver& driver) {
    const auto& hooks = engine::automation::autoplayHooks();
    if (!hooks.finishScene) {
        std::printf("finish: skipped, this build has no autoplay player\n");
        return true;
    }
    std::string why;
    const std::string playing = engine.scenes().activeScene();
    if (hooks.finishScene(driver, &why)) {
        std::printf("finish: \"%s\" finished after the monkey\n", playing.c_str());
        return true;
    }
    std::printf("finish: \"%s\" could not be finished after the monkey: %s\n", playing.c_str(),
                why.c_str());
    std::printf("  state: %s\n", driver.handle({{"cmd", "state"}}).dump().c_str());
    return false;
}

/// Loads `scene`, shakes it, and (with `finish`) lets the autoplay finish it.
bool playScene(engine::Engine& engine, engine::automation::Driver& driver, const std::string& scene,
               const engine::automation::MonkeyOptions& options, bool finish, Totals& totals) {
    std::string error;
    if (!engine.scenes().loadNow(engine, scene, &error)) {
        std::printf("monkey: scene \"%s\" cannot be loaded: %s\n", scene.c_str(), error.c_str());
        ++totals.faults;
        return false;
    }
    const engine::automation::MonkeyReport report =
        engine::automation::Monkey(engine, driver, options).run();
    std::printf("monkey on \"%s\", seed %u: %s\n", scene.c_str(), options.seed,
                report.summary().c_str());
    for (const std::string& f : report.failures)
        std::printf("  failure: %s\n", f.c_str());
    totals.events += report.events();
    totals.frames += report.frames;
    totals.faults += static_cast<int>(report.failures.size());
    bool ok = report.ok();
    if (finish && !driver.ended() && !finishScene(engine, driver)) {
        totals.unfinished.push_back(scene);
        ok = false;
    }
    std::fflush(stdout);
    return ok;
}

/// The game's scenes in their order, as far as this build has them.
std::vector<std::string> gameScenes(engine::Engine& engine) {
    std::vector<std::string> scenes;
    for (int i = 0; i < flow::kSceneCount; ++i)
        if (auto name = flow::sceneNameForNumber(i); name && engine.scenes().catalog().has(*name))
            scenes.push_back(*name);
    return scenes;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"frosting_monkey: random touches on a scene, under the game's own frame loop"};
    std::string scene;
    engine::automation::MonkeyOptions monkey;
    bool finish = false, quiet = false, all = false, noDraw = false;
    long long events = 0;
    int width = 1280, height = 720;
    auto* sceneOption = cli.add_option("--scene", scene, "The scene to play (a name)");
    cli.add_flag("--all", all, "Play every scene of the game in turn, finishing each")
        ->excludes(sceneOption);
    cli.add_option("--frames", monkey.frames, "Frames to play per scene (default 2000)")
        ->check(CLI::PositiveNumber);
    cli.add_option("--events", events,
                   "Touches and key presses to send in all (shared among the scenes); "
                   "when given, --frames no longer limits")
        ->check(CLI::PositiveNumber);
    cli.add_option("--seed", monkey.seed, "Seed of the touches and of the game (default 1)");
    cli.add_flag("--finish", finish,
                 "Afterwards let the autoplay player finish the scene (fails when it cannot)");
    cli.add_flag(
        "--no-escape", [&](std::int64_t) { monkey.escape = false; }, "Never press Escape");
    cli.add_flag("--quiet", quiet, "No game log on standard error");
    cli.add_flag("--no-draw", noDraw,
                 "Skip drawing the frames (long runs that shake the game's logic)");
    cli.add_option("--width", width, "Screen width (default 1280)")->check(CLI::Range(64, 8192));
    cli.add_option("--height", height, "Screen height (default 720)")->check(CLI::Range(64, 8192));
    CLI11_PARSE(cli, argc, argv);
    if (!all && scene.empty()) {
        std::fprintf(stderr, "frosting_monkey: give --scene NAME or --all\n");
        return 2;
    }

    if (quiet)
        engine::log::setEchoToStderr(false);
    app::registerAllBehaviours();
    engine::EngineOptions eo;
    eo.headless = true;
    eo.width = width;
    eo.height = height;
    eo.fixedDt = 1.0f / 60.0f;
    eo.drawEveryFrame = !noDraw;  // drawing is part of what it shakes
    eo.automation = true;
    engine::Engine engine(eo);
    std::string error;
    if (!engine.init(&error)) {
        std::fprintf(stderr, "frosting_monkey: cannot start: %s\n", error.c_str());
        return 1;
    }
    std::vector<std::string> scenes;
    if (all) {
        scenes = gameScenes(engine);
        finish = true;
    } else if (engine.scenes().catalog().has(scene)) {
        scenes = {scene};
    } else {
        std::string known;
        for (const std::string& n : engine.scenes().catalog().names())
            known += (known.empty() ? "\"" : ", \"") + n + "\"";
        std::fprintf(stderr, "frosting_monkey: no scene named \"%s\"; the known scenes are: %s\n",
                     scene.c_str(), known.empty() ? "(none)" : known.c_str());
        return 2;
    }
    if (events > 0) {
        monkey.events = (events + static_cast<long long>(scenes.size()) - 1) /
                        static_cast<long long>(scenes.size());
        monkey.frames = monkey.events * 1000;  // the events limit, not the frames
    }

    engine::automation::Driver driver(engine);
    driver.sceneNameForNumber = flow::sceneNameForNumber;
    Totals totals;
    bool ok = true;
    const std::uint32_t firstSeed = monkey.seed;
    for (const std::string& s : scenes) {
        // Each scene its own stream of touches, still replayable from the one seed.
        monkey.seed = firstSeed + static_cast<std::uint32_t>(&s - scenes.data());
        if (driver.ended()) {
            std::printf("monkey: the game ended before \"%s\"\n", s.c_str());
            ok = false;
            break;
        }
        ok = playScene(engine, driver, s, monkey, finish, totals) && ok;
    }
    if (scenes.size() > 1) {
        std::printf("monkey: %zu scenes, %lld events, %lld frames, %d faults, %zu unfinished",
                    scenes.size(), totals.events, totals.frames, totals.faults,
                    totals.unfinished.size());
        for (const std::string& s : totals.unfinished)
            std::printf(" \"%s\"", s.c_str());
        std::printf("\n");
    }
    return ok ? 0 : 1;
}
