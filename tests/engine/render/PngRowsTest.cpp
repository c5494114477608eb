// Pictures are read from PNG files a row at a time. Whatever a file holds
// (a palette, grey, 16 bits, a see-through colour, interlacing), the pixels
// that come out are the image library's own decode of it; a picture shrunk on
// the way still measures the edges of all its rows; a damaged file is an
// error, never a crash or a half picture.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/PictureDecoder.h"

namespace png_rows_test {
namespace {

struct Kind {
    const char* name;
    int colour;  ///< PNG_COLOR_TYPE_*
    int depth;
    bool interlaced = false;
    bool seeThroughEntry = false;  ///< palette alpha, or one see-through colour
};

/// The channels one pixel of a file of this kind holds at (x, y): a pattern
/// that changes along both axes so rows and columns cannot be mixed up.
std::vector<int> samplesAt(const Kind& k, int x, int y) {
    const int top = (1 << k.depth) - 1;
    const int a = (x * 7 + y * 3) % (top + 1), b = (x * 2 + y * 11) % (top + 1);
    switch (k.colour) {
        case PNG_COLOR_TYPE_PALETTE:
        case PNG_COLOR_TYPE_GRAY:
            return {a};
        case PNG_COLOR_TYPE_GRAY_ALPHA:
            return {a, b};
        case PNG_COLOR_TYPE_RGB:
            return {a, b, (x + y) % (top + 1)};
        default:
            return {a, b, (x + y) % (top + 1), (x * y) % (top + 1)};
    }
}

void appendBytes(png_structp png, png_bytep data, std::size_t n) {
    auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}

void flushNothing(png_structp) {}

/// A w x h PNG of the given kind, written with libpng itself so every layout
/// the format allows can be made (the image library writes only a few).
std::vector<unsigned char> writePng(const Kind& k, int w, int h) {
    std::vector<unsigned char> file;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        ADD_FAILURE() << "cannot write the test picture " << k.name;
        return {};
    }
    png_set_write_fn(png, &file, appendBytes, flushNothing);
    png_set_IHDR(png, info, w, h, k.depth, k.colour,
                 k.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette;
    std::vector<png_byte> alphas;
    if (k.colour == PNG_COLOR_TYPE_PALETTE) {
        for (int i = 0; i < (1 << k.depth); ++i) {
            palette.push_back({static_cast<png_byte>(i * 37), static_cast<png_byte>(255 - i * 13),
                               static_cast<png_byte>(i * 91)});
            alphas.push_back(static_cast<png_byte>(255 - i * 17));
        }
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
        if (k.seeThroughEntry)
            png_set_tRNS(png, info, alphas.data(), static_cast<int>(alphas.size()), nullptr);
    } else if (k.seeThroughEntry) {
        png_color_16 key{};
        key.gray = key.red = key.green = key.blue = 3;
        png_set_tRNS(png, info, nullptr, 0, &key);
    }
    png_write_info(png, info);
    if (k.depth < 8)
        png_set_packing(png);
    if (k.depth == 16)
        png_set_swap(png);  // the rows below hold 16-bit samples in the machine's order
    const int bytesPerSample = k.depth == 16 ? 2 : 1;
    const int channels = static_cast<int>(samplesAt(k, 0, 0).size());
    std::vector<std::vector<png_byte>> rows(h,
                                            std::vector<png_byte>(w * channels * bytesPerSample));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::vector<int> s = samplesAt(k, x, y);
            for (int c = 0; c < channels; ++c) {
                png_byte* at = &rows[y][(x * channels + c) * bytesPerSample];
                if (bytesPerSample == 2) {
                    const auto v = static_cast<std::uint16_t>(s[c]);
                    std::memcpy(at, &v, 2);
                } else {
                    *at = static_cast<png_byte>(s[c]);
                }
            }
        }
    std::vector<png_bytep> pointers;
    for (auto& r : rows)
        pointers.push_back(r.data());
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return file;
}

engine::DecodedPicture decode(const std::vector<unsigned char>& file, float scale) {
    return engine::decodePicture(
        "test", SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), scale);
}

Uint32 pixelAt(const SDL_Surface* s, int x, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
}

/// The image library's own decode of the file, as ARGB8888.
SDL_Surface* referenceDecode(const std::vector<unsigned char>& file) {
    SDL_Surface* decoded =
        IMG_Load_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1);
    if (!decoded)
        return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(decoded);
    return argb;
}

class PngRows : public ::testing::TestWithParam<Kind> {};

TEST_P(PngRows, ComeOutAsTheImageLibraryDecodesThem) {
    const Kind& k = GetParam();
    // Wide enough that a palette's every entry and a row's every filter show.
    const std::vector<unsigned char> file = writePng(k, 37, 29);
    ASSERT_FALSE(file.empty());
    SDL_Surface* expected = referenceDecode(file);
    ASSERT_NE(expected, nullptr) << IMG_GetError();
    const engine::DecodedPicture got = decode(file, 1);
    ASSERT_NE(got.pixels, nullptr) << got.error;
    ASSERT_EQ(got.pixels->format->format, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_EQ(got.pixels->w, expected->w);
    ASSERT_EQ(got.pixels->h, expected->h);
    int wrong = 0;
    for (int y = 0; y < expected->h; ++y)
        for (int x = 0; x < expected->w; ++x)
            if (pixelAt(got.pixels, x, y) != pixelAt(expected, x, y) && ++wrong <= 3)
                ADD_FAILURE() << k.name << " at " << x << "," << y << ": " << std::hex
                              << pixelAt(got.pixels, x, y) << " against "
                              << pixelAt(expected, x, y);
    EXPECT_EQ(wrong, 0);
    SDL_FreeSurface(expected);
}

INSTANTIATE_TEST_SUITE_P(
    EveryLayout, PngRows,
    ::testing::Values(Kind{"palette", PNG_COLOR_TYPE_PALETTE, 8},
                      Kind{"palette_see_through", PNG_COLOR_TYPE_PALETTE, 8, false, true},
                      Kind{"palette_4bit", PNG_COLOR_TYPE_PALETTE, 4, false, true},
                      Kind{"grey_1bit", PNG_COLOR_TYPE_GRAY, 1},
                      Kind{"grey_alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8},
                      Kind{"rgb", PNG_COLOR_TYPE_RGB, 8}, Kind{"rgb_16bit", PNG_COLOR_TYPE_RGB, 16},
                      Kind{"rgba", PNG_COLOR_TYPE_RGBA, 8},
                      Kind{"rgba_16bit", PNG_COLOR_TYPE_RGBA, 16},
                      Kind{"rgba_interlaced", PNG_COLOR_TYPE_RGBA, 8, true},
                      Kind{"palette_interlaced", PNG_COLOR_TYPE_PALETTE, 8, true, true}),
    [](const ::testing::TestParamInfo<Kind>& info) { return std::string(info.param.name); });

TEST(PngRowsGrey, WithOneSeeThroughShadeAreGreyAndClearThere) {
    // The image library's own decode of this layout is not grey, so it is no
    // measure: the file's samples are.
    const Kind k{"grey_key", PNG_COLOR_TYPE_GRAY, 8, false, true};
    const std::vector<unsigned char> file = writePng(k, 37, 29);
    const engine::DecodedPicture got = decode(file, 1);
    ASSERT_NE(got.pixels, nullptr) << got.error;
    int clear = 0;
    for (int y = 0; y < 29; ++y)
        for (int x = 0; x < 37; ++x) {
            const auto grey = static_cast<Uint32>(samplesAt(k, x, y)[0]);
            const Uint32 want = grey == 3 ? 0x00030303u : 0xff000000u | grey * 0x010101u;
            clear += grey == 3;
            ASSERT_EQ(pixelAt(got.pixels, x, y), want) << x << "," << y;
        }
    EXPECT_GT(clear, 0);
}

/// An opaque w x h picture whose only see-through pixels are its last
/// `clearRows` rows.
std::vector<unsigned char> clearAtTheBottom(int w, int h, int clearRows) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0xff88aa44u);
    const SDL_Rect clear{0, h - clearRows, w, clearRows};
    SDL_FillRect(s, &clear, 0x00000000u);
    std::vector<unsigned char> file(static_cast<std::size_t>(w) * h * 4 + 4096);
    SDL_RWops* rw = SDL_RWFromMem(file.data(), static_cast<int>(file.size()));
    IMG_SavePNG_RW(s, rw, 0);
    file.resize(static_cast<std::size_t>(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return file;
}

TEST(PngRowsShrunk, MeasureTheEdgesOfRowsNoSampleReaches) {
    // Shrunk to a tenth, the last output row samples about five rows above
    // the bottom: the see-through rows below are still read and measured.
    const std::vector<unsigned char> file = clearAtTheBottom(600, 600, 2);
    const engine::DecodedPicture full = decode(file, 1);
    const engine::DecodedPicture small = decode(file, 0.1f);
    ASSERT_NE(full.pixels, nullptr);
    ASSERT_NE(small.pixels, nullptr) << small.error;
    EXPECT_EQ(small.pixels->w, 60);
    EXPECT_EQ(full.opaqueInset, 2);
    EXPECT_EQ(small.opaqueInset, full.opaqueInset);
    EXPECT_EQ(pixelAt(small.pixels, 30, 30), 0xff88aa44u);
}

TEST(PngRowsDamaged, AreAnErrorAtEveryScale) {
    const std::vector<unsigned char> whole = clearAtTheBottom(400, 400, 0);
    struct Case {
        const char* what;
        std::vector<unsigned char> file;
    };
    std::vector<Case> cases = {
        {"cut in its rows", {whole.begin(), whole.begin() + whole.size() / 2}},
        {"cut in its header", {whole.begin(), whole.begin() + 20}},
        {"not a picture", std::vector<unsigned char>(300, 'x')},
    };
    std::vector<unsigned char> garbled = whole;
    for (std::size_t i = 60; i < garbled.size(); i += 7)
        garbled[i] ^= 0x5a;
    cases.push_back({"garbled rows", garbled});
    for (const Case& c : cases)
        for (float scale : {1.0f, 0.3f}) {
            const engine::DecodedPicture got = decode(c.file, scale);
            EXPECT_EQ(got.pixels, nullptr) << c.what << " at " << scale;
            EXPECT_FALSE(got.error.empty()) << c.what << " at " << scale;
        }
}

}  // namespace
}  // namespace png_rows_test
