// Pictures prepared ahead are decoded beside the frames and copied into their
// textures a band of rows at a time. What they draw is what a picture decoded
// on its first draw draws; one let go, drawn first or left behind by a new
// renderer on the way is never made into a texture twice or for nothing.
#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/render/RenderFixture.h"

namespace pictures_decoded_ahead_test {
namespace {

/// Three units square, so its rows span several bands: a red top, a blue
/// bottom, a see-through frame and a stripe every 20 rows.
void writeStriped(const std::filesystem::path& file) {
    constexpr int side = 3 * engine::kArtPixelsPerUnit;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0x00000000u);
    const SDL_Rect top{6, 6, side - 12, side / 2 - 6}, bottom{6, side / 2, side - 12, side / 2 - 6};
    SDL_FillRect(s, &top, 0xffff0000u);
    SDL_FillRect(s, &bottom, 0xff0000ffu);
    for (int y = 20; y < side - 6; y += 20) {
        const SDL_Rect stripe{6, y, side - 12, 4};
        SDL_FillRect(s, &stripe, 0xffffffffu);
    }
    IMG_SavePNG(s, file.string().c_str());
    SDL_FreeSurface(s);
}

/// A wholly opaque picture kept as a palette, as the build's squeeze keeps most
/// backdrops.
void writePaletteBackdrop(const std::filesystem::path& file) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 8, SDL_PIXELFORMAT_INDEX8);
    const SDL_Color colours[2] = {{250, 200, 210, 255}, {120, 80, 60, 255}};
    SDL_SetPaletteColors(s->format->palette, colours, 0, 2);
    SDL_FillRect(s, nullptr, 0);
    const SDL_Rect floor{0, 40, 64, 24};
    SDL_FillRect(s, &floor, 1);
    IMG_SavePNG(s, file.string().c_str());
    SDL_FreeSurface(s);
}

class PicturesDecodedAhead : public render_test::RenderFixture {
  protected:
    void SetUp() override {
        RenderFixture::SetUp();
        writeStriped(temp.root() / "art/test/striped.png");
        writePaletteBackdrop(temp.root() / "art/test/backdrop.png");
    }

    std::vector<Uint32> frame() const {
        std::vector<Uint32> out;
        for (int y = 0; y < shot->h; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(
                static_cast<const Uint8*>(shot->pixels) + y * shot->pitch);
            out.insert(out.end(), row, row + shot->w);
        }
        return out;
    }

    /// The frame of the striped picture on a w x h screen, decoded ahead or
    /// on its first draw.
    std::vector<Uint32> drawStriped(int w, int h, bool ahead) {
        openScreen(w, h);
        assets->setDrawScale(static_cast<float>(h) / 10.0f);
        sprite("test/striped", {0.5f, -0.5f, 0});
        if (ahead) {
            assets->prepare("test/striped");
            assets->finishPrepared();
            EXPECT_TRUE(assets->pictureHeld("test/striped"));
        }
        const int decoded = assets->decodedPictures();
        draw();
        EXPECT_EQ(assets->decodedPictures(), decoded + (ahead ? 0 : 1));
        return frame();
    }
};

TEST_F(PicturesDecodedAhead, DrawExactlyAsPicturesDecodedOnTheirFirstDraw) {
    // Shrunk to the screen (18 pixels a unit), and at the art's full size.
    const struct { int w, h; } screens[] = {{kW, kH}, {1920, 1080}};
    for (const auto& s : screens) {
        const std::vector<Uint32> onDraw = drawStriped(s.w, s.h, false);
        const std::vector<Uint32> ahead = drawStriped(s.w, s.h, true);
        ASSERT_EQ(onDraw.size(), ahead.size());
        EXPECT_TRUE(onDraw == ahead) << s.w << "x" << s.h;
        EXPECT_EQ(assets->picturesWaiting(), 0u);
    }
}

TEST_F(PicturesDecodedAhead, MeasureEveryPictureWhateverItsFileHolds) {
    // An opaque picture kept as a palette counts as opaque: a backdrop of
    // squeezed art still spares the clear under it.
    const engine::Sprite* palette = assets->sprite("test/backdrop");
    const engine::Sprite* striped = assets->sprite("test/striped");
    assets->prepare("test/backdrop");
    assets->prepare("test/striped");
    assets->finishPrepared();
    ASSERT_TRUE(assets->pictureHeld("test/backdrop"));
    EXPECT_EQ(palette->opaqueInset, 0);
    EXPECT_EQ(striped->opaqueInset, 6) << "its see-through frame, in the picture's pixels";
}

TEST_F(PicturesDecodedAhead, APictureLetGoOnTheWayIsNeverMadeIntoATexture) {
    assets->sprite("test/striped");
    assets->prepare("test/striped");
    EXPECT_EQ(assets->picturesWaiting(), 1u);
    assets->releasePicturesExcept({});
    assets->finishPrepared();
    EXPECT_FALSE(assets->pictureHeld("test/striped"));
    EXPECT_EQ(assets->picturesWaiting(), 0u);
    EXPECT_EQ(assets->pictureBytesHeld(), 0);
}

TEST_F(PicturesDecodedAhead, APictureDrawnBeforeItsTurnKeepsTheTextureItWasDrawnWith) {
    engine::SpriteRenderer& r = *sprite("test/striped", {0, 0, 0}).get<engine::SpriteRenderer>();
    assets->prepare("test/striped");
    draw();  // needed now: decoded at once
    SDL_Texture* drawn = r.sprite->texture;
    ASSERT_NE(drawn, nullptr);
    assets->finishPrepared();
    EXPECT_EQ(r.sprite->texture, drawn) << "the picture decoded ahead is dropped";
    EXPECT_EQ(assets->picturesWaiting(), 0u);
}

TEST_F(PicturesDecodedAhead, ANewRendererOnTheWayLeavesThePictureToBeDecodedWhenDrawn) {
    engine::SpriteRenderer& r = *sprite("test/striped", {0, 0, 0}).get<engine::SpriteRenderer>();
    assets->prepare("test/striped");
    std::string error;
    ASSERT_TRUE(renderer->resize(640, 360, *assets, &error)) << error;
    assets->finishPrepared();
    EXPECT_FALSE(assets->pictureHeld("test/striped"));
    draw();
    EXPECT_NE(r.sprite->texture, nullptr);
    EXPECT_EQ(at(0, 1), render_test::kRed);
    EXPECT_EQ(at(0, -1.2f), render_test::kBlue);
}

}  // namespace
}  // namespace pictures_decoded_ahead_test
