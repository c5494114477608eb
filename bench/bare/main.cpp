// frosting_bare: the bare SDL program on its own, for the start-up, memory
// and size figures beside the game's (bench/report.sh).
//
//     frosting_bare [FRAMES]   draws FRAMES frames (default 1), then reports
#include <sys/resource.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/bare/BareScene.h"

namespace {
const auto gProcessStart = std::chrono::steady_clock::now();
}

int main(int argc, char** argv) {
    const long frames = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 1;
    char* base = SDL_GetBasePath();
    const std::string assets = base ? std::string(base) + "assets" : "assets";
    SDL_free(base);
    std::string error;
    {
        bench::BareScene scene;
        if (!scene.open(assets, &error)) {
            std::fprintf(stderr, "frosting_bare: %s\n", error.c_str());
            return 1;
        }
        for (long i = 0; i < std::max(1L, frames); ++i) {
            scene.frame();
            if (i == 0) {
                const double ms = std::chrono::duration<double, std::milli>(
                                      std::chrono::steady_clock::now() - gProcessStart)
                                      .count();
                std::fprintf(stderr, "timing: first frame drawn %.1f ms after start\n", ms);
            }
        }
    }
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    std::fprintf(stderr, "timing: peak memory %ld KiB\n", u.ru_maxrss);
    return 0;
}
