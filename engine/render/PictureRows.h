// A picture file's rows from the top down as 32-bit ARGB, whatever the file
// holds: a PNG streamed a row at a time, any other kind the image library
// reads decoded whole and converted a row at a time.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

namespace engine {

class PictureRows {
  public:
    virtual ~PictureRows() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    /// Writes the next row into `argb` (width() pixels); false on a fault.
    virtual bool next(Uint32* argb) = 0;
    /// Why the last step failed.
    virtual std::string error() const = 0;
};

/// Rows of the picture read from `rw`, which must outlive them (the caller
/// closes it); null with `error` set when the file cannot be read.
std::unique_ptr<PictureRows> openPictureRows(SDL_RWops* rw, std::string& error);

/// The whole picture read from `rows` into a new ARGB8888 surface; null when
/// a row fails or the surface cannot be made (`error` says why).
SDL_Surface* readAllRows(PictureRows& rows, std::string& error);

}  // namespace engine
