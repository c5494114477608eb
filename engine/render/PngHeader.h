// A PNG picture's size, read from the header at the front of the file, so a
// sprite's size is known without decoding its pixels.
#pragma once

#include <optional>

struct SDL_RWops;

namespace engine {

struct PictureSize {
    int width = 0, height = 0;
};

/// Reads the signature and the IHDR chunk from the stream's current place;
/// nothing when the stream does not start like a PNG file. Leaves the
/// stream open.
std::optional<PictureSize> readPngSize(SDL_RWops* rw);

}  // namespace engine
