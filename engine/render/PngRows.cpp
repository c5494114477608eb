#include "engine/render/PngRows.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <new>

namespace engine {

struct PngRows::Library {
    png_structp png = nullptr;
    png_infop info = nullptr;
};

namespace {

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
/// No texture is made larger than this a side, so no larger picture is
/// decoded: a damaged size would otherwise ask for gigabytes.
constexpr png_uint_32 kLargestSide = 16384;

void readBytes(png_structp png, png_bytep data, std::size_t length) {
    auto* rw = static_cast<SDL_RWops*>(png_get_io_ptr(png));
    if (SDL_RWread(rw, data, 1, length) != length)
        png_error(png, "the file ends early");
}

// libpng reports a fault by jumping back to the call that met it; the
// message is kept for the error line.
void onError(png_structp png, png_const_charp message) {
    if (auto* error = static_cast<std::string*>(png_get_error_ptr(png)))
        *error = message && *message ? message : "the file is damaged";
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

/// Whatever the file holds (a palette, grey, 16 bits, a transparent colour)
/// comes out as 8-bit ARGB in the machine's own order.
void askForArgb(png_structp png, png_infop info) {
    const int colour = png_get_color_type(png, info);
    const int depth = png_get_bit_depth(png, info);
    if (colour == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colour == PNG_COLOR_TYPE_GRAY && depth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(png);
    if (depth == 16)
        png_set_strip_16(png);
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
#if SDL_BYTEORDER == SDL_LIL_ENDIAN
    png_set_bgr(png);  // B, G, R, A in memory: 0xAARRGGBB read as a word
    png_set_filler(png, 0xff, PNG_FILLER_AFTER);
#else
    png_set_swap_alpha(png);  // A, R, G, B in memory
    png_set_filler(png, 0xff, PNG_FILLER_BEFORE);
#endif
}

}  // namespace

bool looksLikePng(SDL_RWops* rw) {
    unsigned char head[sizeof kSignature];
    const Sint64 at = rw ? SDL_RWtell(rw) : -1;
    if (at < 0)
        return false;
    const bool png = SDL_RWread(rw, head, 1, sizeof head) == sizeof head &&
                     std::memcmp(head, kSignature, sizeof head) == 0;
    SDL_RWseek(rw, at, RW_SEEK_SET);
    return png;
}

PngRows::PngRows(SDL_RWops* rw) {
    png_ = new Library{};
    png_->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error_, onError, onWarning);
    if (png_->png)
        png_->info = png_create_info_struct(png_->png);
    if (!png_->png || !png_->info) {
        error_ = "out of memory";
        return;
    }
    if (setjmp(png_jmpbuf(png_->png)))
        return;  // error_ says why
    png_set_read_fn(png_->png, rw, readBytes);
    png_set_user_limits(png_->png, kLargestSide, kLargestSide);
    png_read_info(png_->png, png_->info);
    askForArgb(png_->png, png_->info);
    interlaced_ = png_set_interlace_handling(png_->png) > 1;
    png_read_update_info(png_->png, png_->info);
    const png_uint_32 w = png_get_image_width(png_->png, png_->info);
    const png_uint_32 h = png_get_image_height(png_->png, png_->info);
    if (png_get_rowbytes(png_->png, png_->info) != std::size_t{w} * 4) {
        error_ = "an unexpected pixel layout";
        return;
    }
    width_ = static_cast<int>(w);
    height_ = static_cast<int>(h);
}

PngRows::~PngRows() {
    if (png_->png)
        png_destroy_read_struct(&png_->png, png_->info ? &png_->info : nullptr, nullptr);
    delete png_;
}

bool PngRows::readWhole() {
    try {
        whole_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    } catch (const std::bad_alloc&) {
        error_ = "out of memory";
        return false;
    }
    std::vector<png_bytep> rows(static_cast<std::size_t>(height_));
    for (int y = 0; y < height_; ++y)
        rows[y] = reinterpret_cast<png_bytep>(whole_.data() + static_cast<std::size_t>(y) * width_);
    if (setjmp(png_jmpbuf(png_->png)))
        return false;
    png_read_image(png_->png, rows.data());
    return true;
}

bool PngRows::next(Uint32* argb) {
    if (!ok() || row_ >= height_) {
        if (ok())
            error_ = "no more rows";
        return false;
    }
    if (interlaced_) {
        if (whole_.empty() && !readWhole())
            return false;
        std::memcpy(argb, whole_.data() + static_cast<std::size_t>(row_) * width_,
                    static_cast<std::size_t>(width_) * 4);
        ++row_;
        return true;
    }
    if (setjmp(png_jmpbuf(png_->png)))
        return false;
    png_read_row(png_->png, reinterpret_cast<png_bytep>(argb), nullptr);
    ++row_;
    return true;
}

}  // namespace engine
