// [Render] Passes a frame does not need: no clear under an opaque picture
// that covers the screen, and no texture between a window and its frame
// except for a frame being read back, which must read exactly what it shows.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/render/RenderFixture.h"

namespace render_test {
namespace {

using engine::Vec3;

// Checks what a frame leaves on screen when passes are skipped, by reading pixels back. Each
// CoverCase row describes one backdrop and whether the clear must still run; Backdrop draws a red
// square first, then the backdrop alone, and looks for traces of the earlier frame. The window
// test draws the same unchanged world twice, once as an ordinary frame and once as a kept one, and
// compares both and the saved PNG through colours and samePixels.
struct CoverCase {
    const char* what;
    const char* picture;
    Vec3 scale;
    float rotation = 0;
    float alpha = 1;
    float fill = 1;
    bool underAnother = false;  ///< a small sprite is drawn before it
    // True by default, so a row that expects the clear to be skipped has to spell out every field.
    bool cleared = true;
};

constexpr int kUnit = engine::kArtPixelsPerUnit;

/// A one-unit blue square whose outer two pixels fade out, as a backdrop's
/// smoothed edges do.
void writeFramed(const std::filesystem::path& file) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kUnit, kUnit, 32, SDL_PIXELFORMAT_ARGB8888);
    // Alpha 0x40 lets about three quarters of what lies beneath show through. The second fill
    // overwrites rather than blends, so all but the two-pixel rim ends up opaque.
    SDL_FillRect(s, nullptr, 0x400000ffu);
    const SDL_Rect inside{2, 2, kUnit - 4, kUnit - 4};
    SDL_FillRect(s, &inside, 0xff0000ffu);
    IMG_SavePNG(s, file.string().c_str());
    SDL_FreeSurface(s);
}

// RenderFixture is already a gtest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class Backdrop : public RenderFixture, public ::testing::WithParamInterface<CoverCase> {};

// 18.2 x 10.4 units is a few pixels more than the 320 x 180 screen every way.
constexpr Vec3 kCovering{18.2f, 10.4f, 1};

TEST_P(Backdrop, ClearsOnlyWhereSomethingCouldShowThroughAndNeverShowsTheFrameBefore) {
    const CoverCase& c = GetParam();
    writeSquare(temp.root() / "art/test/glass.png", kUnit, kUnit, 0x800000ffu);
    writeFramed(temp.root() / "art/test/framed.png");
    engine::GameObject& before = sprite("test/red", {-7, 4, 0});
    draw();
    ASSERT_EQ(at(-7, 4), kRed);
    // With the square gone from the world, red at (-7, 4) in the next frame can only be left over
    // from this one.
    before.setActive(false);

    engine::GameObject& back = sprite(c.picture, {0, 0, 0}, "Background");
    back.localScale = c.scale;
    back.localRotation = c.rotation;
    auto* r = back.get<engine::SpriteRenderer>();
    r->color.a = c.alpha;
    r->setFill(c.fill);
    if (c.underAnother)
        sprite("test/red", {5, -3, 0}, "Background", -1);
    draw();
    EXPECT_EQ(renderer->clearedLastFrame(), c.cleared) << c.what;
    EXPECT_NE(at(-7, 4), kRed) << c.what << ": the frame before shows through";
    int black = 0, blue = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            black += pixel(x, y) == kBlack;
            blue += pixel(x, y) == kBlue;
        }
    EXPECT_EQ(black, 0) << c.what;
    // Only these rows must be solid blue, all 320 x 180 = 57600 pixels; in the others the
    // background may show or blend in.
    if (!c.cleared) {
        EXPECT_EQ(blue, kW * kH) << c.what << ": the backdrop is all there is";
    }
}

// At 18 pixels a unit the screen is about 17.8 x 10 units. A width of 17.6 gives 316.8 pixels,
// short of 320. The framed picture's rim is 2 of 100 art pixels: at width 19 its opaque part
// reaches 171 - 6.8 = 164 pixels from the centre, past the edge at 160, but at 18.2 only 163.8 -
// 6.6 = 157, so the rim is visible. Turning the covering picture by 5 degrees uncovers two screen
// corners.
INSTANTIATE_TEST_SUITE_P(
    WhatCoversTheScreen, Backdrop,
    ::testing::Values(CoverCase{"an opaque picture over the whole screen", "test/blue", kCovering,
                                0, 1, 1, false, false},
                      CoverCase{"the same turned half round", "test/blue", kCovering, 180, 1, 1,
                                false, false},
                      CoverCase{"a picture with smoothed edges off the screen",
                                "test/framed",
                                {19, 11, 1},
                                0,
                                1,
                                1,
                                false,
                                false},
                      CoverCase{"the same with its edges on the screen", "test/framed", kCovering},
                      CoverCase{"a see-through picture", "test/glass", kCovering},
                      CoverCase{"an opaque picture faded", "test/blue", kCovering, 0, 0.5f},
                      CoverCase{"a picture short of the edges", "test/blue", {17.6f, 10.4f, 1}},
                      CoverCase{"a slightly turned picture", "test/blue", kCovering, 5},
                      CoverCase{"a picture partly filled", "test/blue", kCovering, 0, 1, 0.5f},
                      CoverCase{"a picture with something drawn before it", "test/blue", kCovering,
                                0, 1, 1, true}));

/// Copies a frame's colours (alpha left out) in reading order.
std::vector<Uint32> colours(SDL_Surface* s) {
    // Works on a converted copy and frees only that, so the caller keeps its surface; a window's
    // surface belongs to SDL and must not be freed. A failed conversion gives an empty list, which
    // the size checks catch.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    std::vector<Uint32> out;
    if (!argb)
        return out;
    for (int y = 0; y < argb->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                          y * argb->pitch);
        for (int x = 0; x < argb->w; ++x)
            out.push_back(row[x] & 0xffffff);
    }
    SDL_FreeSurface(argb);
    return out;
}

/// Pixels that differ, and where the first one is.
::testing::AssertionResult samePixels(const std::vector<Uint32>& seen,
                                      const std::vector<Uint32>& expected, int width) {
    // The loop indexes both lists by the first one's length, so unequal sizes must stop here.
    if (seen.size() != expected.size())
        return ::testing::AssertionFailure() << seen.size() << " pixels, not " << expected.size();
    int differ = 0, first = -1;
    for (std::size_t i = 0; i < seen.size(); ++i)
        if (seen[i] != expected[i]) {
            ++differ;
            first = first < 0 ? static_cast<int>(i) : first;
        }
    if (differ == 0)
        return ::testing::AssertionSuccess();
    // At least one pixel differs here, so first is no longer -1. With a width of 320, index 645 is
    // reported as (5, 2).
    return ::testing::AssertionFailure()
           << differ << " pixels differ, the first at (" << first % width << ", " << first / width
           << "): " << std::hex << seen[first] << " for " << expected[first];
}

TEST_F(RenderFixture, AWindowsScreenshotReadsTheFrameItShowsPixelForPixel) {
    engine::Renderer window;
    std::string error;
    ASSERT_TRUE(window.openWindow(kW, kH, "frame test", &error)) << error;
    // SDL textures belong to the renderer that made them, so the assets must switch to this
    // window's renderer before it draws any sprite.
    assets->setRenderer(window.sdl());
    sprite("test/red", {3, 1, 0});
    engine::GameObject& turned = sprite("test/blue", {-4, -2, 0});
    turned.localRotation = 30;
    turned.localScale = {2, 1.5f, 1};
    sprite("test/red", {-1, 2, 0}).get<engine::SpriteRenderer>()->color = {1, 1, 1, 0.5f};

    // The reference: the frame as an ordinary frame shows it, drawn straight
    // into the window.
    window.drawFrame(world, camera, *assets);
    const std::vector<Uint32> reference = colours(SDL_GetWindowSurface(window.window()));
    ASSERT_EQ(reference.size(), static_cast<std::size_t>(kW * kH));
    const std::string file = (temp.root() / "window.png").string();
    int w = 0, h = 0;
    EXPECT_FALSE(window.screenshot(file, w, h, &error)) << "a frame not kept cannot be read";

    // Has to come before the draw: the refused screenshot above shows that a frame already drawn
    // cannot be kept afterwards.
    window.keepNextFrame();
    window.drawFrame(world, camera, *assets);
    ASSERT_TRUE(window.screenshot(file, w, h, &error)) << error;
    EXPECT_EQ(w, kW);
    EXPECT_EQ(h, kH);
    SDL_Surface* read = IMG_Load(file.c_str());
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(samePixels(colours(read), reference, kW)) << "the screenshot";
    SDL_FreeSurface(read);
    EXPECT_TRUE(samePixels(colours(SDL_GetWindowSurface(window.window())), reference, kW))
        << "the window shows the kept frame as it shows any other";
    const engine::Vec2 red = camera.worldToScreen({3, 1});
    EXPECT_EQ(
        reference[static_cast<std::size_t>(static_cast<int>(red.y) * kW + static_cast<int>(red.x))],
        0xff0000u)
        << "the frame holds the sprites";

    assets->setRenderer(renderer->sdl());  // the window's textures go before it
    // SDL hints are process-wide, so a value left set here would carry over into later tests.
    SDL_ResetHint(SDL_HINT_RENDER_SCALE_QUALITY);
}

}  // namespace
}  // namespace render_test
