// Any bytes as a PNG picture file, decoded at its size and shrunk on the way
// (the first byte picks the scale): pixels or an error, never a read past the
// bytes given or a half-made picture. Files of other kinds go to the image
// library's own loaders, which are not ours to fuzz here.
#include <SDL.h>

#include <cstddef>
#include <cstdint>

#include "engine/render/PictureDecoder.h"
#include "engine/render/PngRows.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    const float scale = 0.1f + static_cast<float>(data[0] % 10) / 10.0f;
    SDL_RWops* rw = SDL_RWFromConstMem(data + 1, static_cast<int>(size - 1));
    if (!rw)
        return 0;
    if (!engine::looksLikePng(rw)) {
        SDL_RWclose(rw);
        return 0;
    }
    const engine::DecodedPicture picture = engine::decodePicture("fuzz", rw, scale);
    if (!picture.pixels && picture.error.empty())
        __builtin_trap();  // a failure must say why
    return 0;
}
