// A PNG file read a row at a time as 32-bit ARGB (the layout every decoded
// picture takes), so a large picture on its way to a smaller texture is never
// held whole, and one kept at its size is written straight into its pixels.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

namespace engine {

class PngRows {
  public:
    /// Reads the file's header from the stream's current place; the stream
    /// stays the caller's and must outlive the reader.
    explicit PngRows(SDL_RWops* rw);
    ~PngRows();
    PngRows(const PngRows&) = delete;
    PngRows& operator=(const PngRows&) = delete;

    /// False when the header could not be read, or a row could not.
    bool ok() const { return error_.empty(); }
    /// Why not (empty while all is well).
    const std::string& error() const { return error_; }
    int width() const { return width_; }
    int height() const { return height_; }

    /// Writes the next row, from the top down, into `argb` (width() pixels);
    /// false on a fault in the file (the row is then undefined).
    bool next(Uint32* argb);

  private:
    struct Library;  // libpng's state, kept out of this header
    bool readWhole();

    Library* png_ = nullptr;
    std::string error_;
    int width_ = 0, height_ = 0;
    int row_ = 0;
    /// An interlaced file arrives in passes over the whole picture: read at
    /// once on the first ask, its rows are handed out from here.
    bool interlaced_ = false;
    std::vector<Uint32> whole_;
};

/// Whether the stream, at its current place, starts like a PNG file; the
/// place is left as it was.
bool looksLikePng(SDL_RWops* rw);

}  // namespace engine
