// Frame cost of the slingshot mini game with its physics running: the
// game's own scene, drawn every frame, with a shot always in the air. Only
// the frames of the pull and the flight are timed; loading a projectile
// between shots is not.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <memory>
#include <string>

#include "app/Registration.h"
#include "engine/Engine.h"
#include "engine/automation/Driver.h"
#include "engine/core/Log.h"
#include "engine/platform/Settings.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "scenes/minigame/MiniGameScript.h"
#include "scenes/minigame/Sling.h"
#include "scenes/minigame/TargetScript.h"

namespace {

using Json = nlohmann::json;

std::string assetsDir() {
    char* base = SDL_GetBasePath();
    std::string dir = base ? std::string(base) + "assets" : "assets";
    SDL_free(base);
    return dir;
}

/// Loads the next projectile of the pile and pulls it back; false when none can be.
bool loadAndPull(engine::automation::Driver& driver, int shot) {
    const auto* game = scenes::MiniGameScript::inScene();
    if (!game || !game->enabled || game->stop)
        return false;
    const engine::GameObject* pick = nullptr;
    for (const engine::ObjRef& r : game->throwObjects)
        if (r && r->activeInHierarchy())
            pick = r.get();
    if (!pick || !game->point)
        return false;
    const engine::Vec3 from = pick->position(), cradle = game->point->position();
    driver.drag(Json::array({from.x, from.y}), Json::array({cradle.x, cradle.y}), 20);
    driver.step(40);
    // Pulls that vary, so shots hit and miss.
    const float back = 1.4f + 0.2f * static_cast<float>(shot % 4);
    driver.drag(Json::array({cradle.x, cradle.y}),
                Json::array({cradle.x - back, cradle.y - 0.4f * static_cast<float>(shot % 5)}), 10,
                false);
    return true;
}

void BM_MiniGameFrame(benchmark::State& state) {
    app::registerAllBehaviours();
    engine::log::setEchoToStderr(false);
    engine::EngineOptions eo;
    eo.headless = true;
    eo.width = 1280;
    eo.height = 720;
    eo.fixedDt = 1.0f / 60.0f;
    eo.drawEveryFrame = true;
    eo.automation = true;
    eo.assetsDir = assetsDir();
    auto e = std::make_unique<engine::Engine>(eo);
    std::string error;
    if (!e->init(&error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    e->settings().setInt("IsWeRated", 1);  // no rate-us pop-up in the way
    if (!e->scenes().loadNow(*e, "10. MiniGame Scene", &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::automation::Driver driver(*e);
    driver.step(2);
    int shots = 0;
    for (auto _ : state) {
        if (!e->input().pointerHeld() && scenes::MiniGameScript::inScene() &&
            scenes::MiniGameScript::inScene()->enabled) {
            state.PauseTiming();
            // A bar that never fills, so the scene never ends.
            if (scenes::TargetScript::score >= 0.5f)
                scenes::TargetScript::score = 0;
            loadAndPull(driver, shots++);
            state.ResumeTiming();
            driver.pointer("up");  // the release frame is timed
            continue;
        }
        driver.step(1);
    }
    state.counters["shots"] = shots;
}

}  // namespace

BENCHMARK(BM_MiniGameFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
