// Any bytes as a picture file's header: a size or nothing, never a read past
// the bytes given.
#include <SDL.h>

#include <cstddef>
#include <cstdint>

#include "engine/render/PngHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!rw)
        return 0;
    (void)engine::readPngSize(rw);
    SDL_RWclose(rw);
    return 0;
}
