// frosting_bare: the bare SDL program on its own, for the start-up, memory
// and size figures beside the game's (bench/report.sh).
//
//     frosting_bare [FRAMES]   draws FRAMES frames (default 1), then reports
//     frosting_bare --window [FRAMES]
//                              an empty window cleared and shown FRAMES times
//                              (default 120): the memory SDL and the graphics
//                              driver take before the game draws anything
#include <sys/resource.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/BenchLayout.h"
#include "bench/bare/BareScene.h"

namespace {
// Initialised before main runs, so the time to the first frame includes SDL's start and the
// loading of the assets.
const auto gProcessStart = std::chrono::steady_clock::now();
}

namespace {

int emptyWindow(long frames) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "frosting_bare: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("frosting_bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                         bench::kScreenWidth, bench::kScreenHeight, 0);
    // With vsync each present waits for the display, so 120 frames take about two seconds at 60
    // Hz.
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
    // A failed window leaves the renderer null too, so one check reports either error.
    if (!renderer) {
        std::fprintf(stderr, "frosting_bare: %s\n", SDL_GetError());
        return 1;
    }
    for (long i = 0; i < frames; ++i) {
        SDL_Event e;
        // Empties the event queue so the window keeps answering the system. The events are
        // dropped, so closing the window does not end the loop early.
        while (SDL_PollEvent(&e)) {
        }
        SDL_SetRenderDrawColor(renderer, 253, 232, 239, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--window") {
        const int status = emptyWindow(argc > 2 ? std::strtol(argv[2], nullptr, 10) : 120);
        rusage u{};
        // ru_maxrss is the highest value over the life of the process, so it still includes the
        // window and driver that are already closed.
        getrusage(RUSAGE_SELF, &u);
        std::fprintf(stderr, "timing: peak memory %ld KiB\n", u.ru_maxrss);
        return status;
    }
    // Text that is not a number reads as 0, which the loop below raises to one frame.
    const long frames = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 1;
    char* base = SDL_GetBasePath();
    const std::string assets = base ? std::string(base) + "assets" : "assets";
    // SDL allocates the base path and the caller frees it. The path ends in a separator, so
    // "assets" can be appended as it is.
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
            // Only the first frame is reported; later ones just add to the memory figure.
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
