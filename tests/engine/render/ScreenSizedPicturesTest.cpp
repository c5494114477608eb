// Pictures are decoded no sharper than the screen shows them: on a screen
// with fewer pixels a unit than the art, the texture is smaller, while the
// sprite keeps its size, place, crops and full-size pixels for the CPU. A
// screen that grows lets the smaller textures go; a wider view keeps them.
#include <gtest/gtest.h>

#include "engine/platform/ArtScale.h"
#include "tests/engine/render/RenderFixture.h"

namespace screen_sized_pictures_test {
namespace {

using render_test::kBackgroundRgb;
using render_test::kBlue;
using render_test::kRed;

class ScreenSizedPictures : public render_test::RenderFixture {
  protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // One unit wide: red on its left half, blue on its right.
        constexpr int unit = engine::kArtPixelsPerUnit;
        SDL_Surface* s =
            SDL_CreateRGBSurfaceWithFormat(0, unit, unit, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, 0xff0000ffu);
        const SDL_Rect left{0, 0, unit / 2, unit};
        SDL_FillRect(s, &left, 0xffff0000u);
        IMG_SavePNG(s, (temp.root() / "art/test/halves.png").string().c_str());
        SDL_FreeSurface(s);
    }

    /// A 4 x 4 unit copy of the halves picture in the middle of the screen.
    engine::SpriteRenderer& halves() {
        engine::GameObject& o = sprite("test/halves", {0, 0, 0});
        o.localScale = {4, 4, 1};
        return *o.get<engine::SpriteRenderer>();
    }

    long long textureBytes(int screenPixelsPerUnit) const {
        return 4LL * screenPixelsPerUnit * screenPixelsPerUnit;
    }
};

TEST_F(ScreenSizedPictures, ASmallerScreenGetsASmallerTextureAndTheSameDrawing) {
    // 180 rows for 10 units: 18 pixels a unit against the art's 108.
    engine::SpriteRenderer& r = halves();
    draw();
    EXPECT_FLOAT_EQ(r.sprite->width(), 1.0f) << "the sprite's size is the picture's";
    EXPECT_EQ(r.sprite->pixelWidth, engine::kArtPixelsPerUnit);
    EXPECT_EQ(assets->pictureBytesHeld(), textureBytes(18));

    // Where the picture sits and what it shows are unchanged.
    EXPECT_EQ(at(-1.5f, 0), kRed);
    EXPECT_EQ(at(-0.3f, 1.5f), kRed);
    EXPECT_EQ(at(0.3f, -1.5f), kBlue);
    EXPECT_EQ(at(1.9f, 1.9f), kBlue);
    EXPECT_EQ(at(-2.2f, 0), kBackgroundRgb);
    EXPECT_EQ(at(2.2f, 0), kBackgroundRgb);
    EXPECT_EQ(at(0, 2.2f), kBackgroundRgb);

    // Pixels the CPU works on stay whole.
    const SDL_Surface* pixels = assets->pixels(*r.sprite);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels->w, engine::kArtPixelsPerUnit);
}

TEST_F(ScreenSizedPictures, ACropOfASmallerTextureShowsTheSamePart) {
    // Kept from the left: 0.25 of the width is red only, 0.75 reaches the blue.
    struct Case {
        float fill;
        render_test::Rgb insideRightEdge;
    };
    const Case cases[] = {{0.25f, kRed}, {0.75f, kBlue}};
    for (const Case& c : cases) {
        world.clear();
        engine::SpriteRenderer& r = halves();
        r.fillFrom = engine::FillFrom::Left;
        r.setFill(c.fill);
        draw();
        const float edge = -2 + 4 * c.fill;
        EXPECT_EQ(at(edge - 0.2f, 0), c.insideRightEdge) << "fill " << c.fill;
        EXPECT_EQ(at(edge + 0.2f, 0), kBackgroundRgb) << "fill " << c.fill;
    }
}

TEST_F(ScreenSizedPictures, AGrownScreenDecodesAgainSharperAWiderViewDoesNot) {
    halves();
    draw();
    ASSERT_EQ(assets->pictureBytesHeld(), textureBytes(18));
    const int decoded = assets->decodedPictures();

    std::string error;
    ASSERT_TRUE(renderer->resize(640, 360, *assets, &error)) << error;
    draw();
    EXPECT_EQ(assets->pictureBytesHeld(), textureBytes(36)) << "decoded again at 36 a unit";
    EXPECT_EQ(assets->decodedPictures(), decoded + 1);
    EXPECT_EQ(at(-1, 0), kRed);
    EXPECT_EQ(at(1, 0), kBlue);

    // A camera showing more of the world: fewer pixels a unit.
    camera.halfHeight *= 2;
    draw();
    EXPECT_EQ(assets->decodedPictures(), decoded + 1) << "a smaller scale keeps what it has";
    EXPECT_EQ(at(-1, 0), kRed);
    EXPECT_EQ(at(1, 0), kBlue);
}

TEST_F(ScreenSizedPictures, AScreenSharperThanTheArtNeverScalesItUp) {
    openScreen(1920, 1080);  // 108 a unit, as the art
    halves();
    draw();
    EXPECT_EQ(assets->pictureBytesHeld(), textureBytes(engine::kArtPixelsPerUnit));
    std::string error;
    ASSERT_TRUE(renderer->resize(3840, 2160, *assets, &error)) << error;
    draw();
    EXPECT_EQ(assets->pictureBytesHeld(), textureBytes(engine::kArtPixelsPerUnit));
}

}  // namespace
}  // namespace screen_sized_pictures_test
