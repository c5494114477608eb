// Per-frame cost of the benchmark scene (BenchLayout.h: 500 sprites moving
// under tweens, 50 particle effects) in the engine and in a bare SDL program
// drawing the same with the same software renderer. The engine should stay
// within 1.5x of the bare program; bench/report.sh prints the ratio.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <SDL.h>

#include <cstdio>
#include <string>

#include "bench/bare/BareScene.h"
#include "bench/engine/EngineBenchScene.h"
#include "engine/Engine.h"
#include "engine/render/Renderer.h"

namespace {

std::string assetsDir() {
    char* base = SDL_GetBasePath();
    std::string dir = base ? std::string(base) + "assets" : "assets";
    SDL_free(base);
    return dir;
}

constexpr int kWarmUpFrames = 120;  // the effects reach their steady particle count

double peakMemoryMiB() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;  // KiB on Linux
}

template <class Scene>
void runFrames(benchmark::State& state, Scene& scene) {
    for (int i = 0; i < kWarmUpFrames; ++i)
        scene.frame();
    for (auto _ : state)
        scene.frame();
    state.counters["particles"] = scene.particleCount();
    state.counters["peakMiB"] = peakMemoryMiB();
}

void BM_BareFrame(benchmark::State& state) {
    bench::BareScene scene;
    std::string error;
    if (!scene.open(assetsDir(), &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    runFrames(state, scene);
}

void BM_EngineFrame(benchmark::State& state) {
    bench::EngineBenchScene scene;
    std::string error;
    if (!scene.open(assetsDir(), &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    runFrames(state, scene);
}

}  // namespace

BENCHMARK(BM_BareFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

/// --pictures DIR: instead of timing, writes the 120th frame of each as
/// DIR/bare.png and DIR/engine.png, to see that both draw the same scene.
int writePictures(const std::string& dir) {
    std::string error;
    {
        bench::BareScene bare;
        if (!bare.open(assetsDir(), &error))
            return std::fprintf(stderr, "bare: %s\n", error.c_str()), 1;
        for (int i = 0; i < kWarmUpFrames; ++i)
            bare.frame();
        bare.savePng(dir + "/bare.png");
    }
    bench::EngineBenchScene scene;
    if (!scene.open(assetsDir(), &error))
        return std::fprintf(stderr, "engine: %s\n", error.c_str()), 1;
    for (int i = 0; i < kWarmUpFrames; ++i)
        scene.frame();
    int w = 0, h = 0;
    if (!scene.engine().renderer().screenshot(dir + "/engine.png", w, h, &error))
        return std::fprintf(stderr, "engine: %s\n", error.c_str()), 1;
    return 0;
}

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--pictures")
        return writePictures(argv[2]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
