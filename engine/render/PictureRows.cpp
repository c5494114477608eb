/*
 * Chooses how a picture stream is turned into ARGB rows and hides that choice behind one
 * interface. openPictureRows tests for a PNG signature first and otherwise has the image library
 * decode the whole picture; the reader it returns hands out rows strictly in order, with no way
 * back. readAllRows drains such a reader into one surface. Failures come back as a false or null
 * result with an error text.
 */
#include "engine/render/PictureRows.h"

#include <SDL_image.h>

#include <vector>

#include "engine/render/PngRows.h"

namespace engine {
namespace {

class PngPictureRows final : public PictureRows {
  public:
    explicit PngPictureRows(SDL_RWops* rw) : png_(rw) {}
    bool ok() const { return png_.ok(); }
    int width() const override { return png_.width(); }
    int height() const override { return png_.height(); }
    bool next(Uint32* argb) override { return png_.next(argb); }
    std::string error() const override { return png_.error(); }

  private:
    PngRows png_;
};

/// A picture the image library decoded whole; each row is converted as it
/// is asked for, so no second full-size copy is made.
class SurfacePictureRows final : public PictureRows {
  public:
    explicit SurfacePictureRows(SDL_Surface* s) : s_(s) {
        // An 8-bit picture gets a table of ready ARGB words, so each pixel costs one lookup in
        // next. Slots past the palette's own colours stay opaque black, which keeps every byte
        // value a valid index.
        if (const SDL_Palette* p = s->format->palette; p && s->format->BitsPerPixel == 8) {
            palette_.assign(256, 0xff000000u);
            for (int i = 0; i < p->ncolors && i < 256; ++i) {
                const SDL_Color c = p->colors[i];
                palette_[i] = Uint32{c.a} << 24 | Uint32{c.r} << 16 | Uint32{c.g} << 8 | c.b;
            }
            // Only the alpha is cleared: 0xff112233 becomes 0x00112233.
            if (Uint32 key = 0; SDL_GetColorKey(s, &key) == 0 && key < 256)
                palette_[key] &= 0x00ffffffu;  // the file's one see-through colour
        }
    }
    ~SurfacePictureRows() override { SDL_FreeSurface(s_); }
    SurfacePictureRows(const SurfacePictureRows&) = delete;
    SurfacePictureRows& operator=(const SurfacePictureRows&) = delete;

    int width() const override { return s_->w; }
    int height() const override { return s_->h; }
    std::string error() const override { return error_; }

    bool next(Uint32* argb) override {
        if (row_ >= s_->h) {
            error_ = "no more rows";
            return false;
        }
        const Uint8* in =
            static_cast<const Uint8*>(s_->pixels) + static_cast<std::ptrdiff_t>(row_++) * s_->pitch;
        if (!palette_.empty()) {
            for (int x = 0; x < s_->w; ++x)
                argb[x] = palette_[in[x]];
            return true;
        }
        if (SDL_ConvertPixels(s_->w, 1, s_->format->format, in, s_->pitch, SDL_PIXELFORMAT_ARGB8888,
                              argb, s_->w * 4) != 0) {
            error_ = SDL_GetError();
            return false;
        }
        return true;
    }

  private:
    SDL_Surface* s_;
    std::vector<Uint32> palette_;
    int row_ = 0;
    std::string error_;
};

}  // namespace

std::unique_ptr<PictureRows> openPictureRows(SDL_RWops* rw, std::string& error) {
    if (!rw) {
        error = "cannot open the file";
        return nullptr;
    }
    // The test puts the stream back where it was, so either reader starts at the same place.
    if (looksLikePng(rw)) {
        auto png = std::make_unique<PngPictureRows>(rw);
        if (!png->ok()) {
            error = png->error();
            return nullptr;
        }
        return png;
    }
    // The 0 leaves the stream open, since closing it is the caller's job.
    SDL_Surface* decoded = IMG_Load_RW(rw, 0);
    if (!decoded) {
        error = IMG_GetError();
        return nullptr;
    }
    return std::make_unique<SurfacePictureRows>(decoded);
}

// Expects a reader with no rows taken yet, as it asks for height() of them. The caller owns the
// surface returned; a partly filled one is freed on failure.
SDL_Surface* readAllRows(PictureRows& rows, std::string& error) {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, rows.width(), rows.height(), 32,
                                                      SDL_PIXELFORMAT_ARGB8888);
    if (!out) {
        error = SDL_GetError();
        return nullptr;
    }
    for (int y = 0; y < out->h; ++y)
        if (!rows.next(reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) +
                                                 static_cast<std::ptrdiff_t>(y) * out->pitch))) {
            error = rows.error();
            SDL_FreeSurface(out);
            return nullptr;
        }
    return out;
}

}  // namespace engine
