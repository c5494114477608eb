// frosting_monkey: plays a scene like a toddler for N frames (seeded random
// presses, drags, holds, releases and Escape through the automation driver),
// then optionally lets the autoplay player finish the scene, to show that no
// touch sequence soft-locks it. Meant for the sanitizer build
// (tools/monkey.sh), where a memory fault ends the run with a report.
//
//     frosting_monkey --scene "Engine Test Scene" --frames 2000 --seed 7 --finish
#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>

#include "app/Registration.h"
#include "engine/Engine.h"
#include "engine/automation/Autoplay.h"
#include "engine/automation/Driver.h"
#include "engine/automation/Monkey.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "flow/SceneNames.h"

int main(int argc, char** argv) {
    CLI::App cli{"frosting_monkey: random touches on a scene, under the game's own frame loop"};
    std::string scene;
    engine::automation::MonkeyOptions monkey;
    bool finish = false, quiet = false;
    int width = 1280, height = 720;
    cli.add_option("--scene", scene, "The scene to play (a name)")->required();
    cli.add_option("--frames", monkey.frames, "Frames to play (default 2000)")
        ->check(CLI::PositiveNumber);
    cli.add_option("--seed", monkey.seed, "Seed of the touches and of the game (default 1)");
    cli.add_flag("--finish", finish,
                 "Afterwards let the autoplay player finish the scene (fails when it cannot)");
    cli.add_flag(
        "--no-escape", [&](std::int64_t) { monkey.escape = false; }, "Never press Escape");
    cli.add_flag("--quiet", quiet, "No game log on standard error");
    cli.add_option("--width", width, "Screen width (default 1280)")->check(CLI::Range(64, 8192));
    cli.add_option("--height", height, "Screen height (default 720)")->check(CLI::Range(64, 8192));
    CLI11_PARSE(cli, argc, argv);

    if (quiet)
        engine::log::setEchoToStderr(false);
    app::registerAllBehaviours();
    engine::EngineOptions eo;
    eo.headless = true;
    eo.width = width;
    eo.height = height;
    eo.fixedDt = 1.0f / 60.0f;
    eo.drawEveryFrame = true;  // drawing is part of what it shakes
    eo.automation = true;
    engine::Engine engine(eo);
    std::string error;
    if (!engine.init(&error)) {
        std::fprintf(stderr, "frosting_monkey: cannot start: %s\n", error.c_str());
        return 1;
    }
    if (!engine.scenes().catalog().has(scene)) {
        std::string known;
        for (const std::string& n : engine.scenes().catalog().names())
            known += (known.empty() ? "\"" : ", \"") + n + "\"";
        std::fprintf(stderr, "frosting_monkey: no scene named \"%s\"; the known scenes are: %s\n",
                     scene.c_str(), known.empty() ? "(none)" : known.c_str());
        return 2;
    }
    if (!engine.scenes().loadNow(engine, scene, &error)) {
        std::fprintf(stderr, "frosting_monkey: scene \"%s\" cannot be loaded: %s\n", scene.c_str(),
                     error.c_str());
        return 1;
    }

    engine::automation::Driver driver(engine);
    driver.sceneNameForNumber = flow::sceneNameForNumber;
    const engine::automation::MonkeyReport report =
        engine::automation::Monkey(engine, driver, monkey).run();
    std::printf("monkey on \"%s\", seed %u: %s\n", scene.c_str(), monkey.seed,
                report.summary().c_str());
    for (const std::string& f : report.failures)
        std::printf("  failure: %s\n", f.c_str());
    int status = report.ok() ? 0 : 1;

    if (finish) {
        const auto& hooks = engine::automation::autoplayHooks();
        if (!hooks.finishScene) {
            std::printf("finish: skipped, this build has no autoplay player\n");
        } else {
            std::string why;
            const std::string playing = engine.scenes().activeScene();
            if (hooks.finishScene(driver, &why)) {
                std::printf("finish: \"%s\" finished after the monkey\n", playing.c_str());
            } else {
                std::printf("finish: \"%s\" could not be finished after the monkey: %s\n",
                            playing.c_str(), why.c_str());
                status = 1;
            }
        }
    }
    return status;
}
