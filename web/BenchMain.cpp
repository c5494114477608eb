// The engine's benchmark scene in the browser: the same scene, renderer and
// frames as bench/FrameBench.cpp on the desktop, timed in one call so the
// figures compare. Prints "bench: engine frame X ms ..." to the console.
#include <chrono>
#include <cstdio>
#include <string>

#include "bench/engine/EngineBenchScene.h"

int main() {
    constexpr int kWarmUpFrames = 120;  // the effects reach their steady particle count
    constexpr int kFrames = 600;
    bench::EngineBenchScene scene;
    std::string error;
    if (!scene.open("/assets", &error)) {
        std::fprintf(stderr, "bench: cannot open the scene: %s\n", error.c_str());
        return 1;
    }
    for (int i = 0; i < kWarmUpFrames; ++i)
        scene.frame();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i)
        scene.frame();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("bench: engine frame %.3f ms (%d frames, %d particles)\n", ms / kFrames, kFrames,
                scene.particleCount());
    return 0;
}
