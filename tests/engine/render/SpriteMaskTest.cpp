// Sprite masks cut real holes: where a mask of a sprite's group lies, the
// screen shows what is behind the sprite, read back through screenshots.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/ArtScale.h"
#include "engine/render/SpriteMask.h"
#include "tests/engine/render/RenderFixture.h"

namespace sprite_mask_test {
namespace {

using engine::Vec3;
using render_test::kBackgroundRgb;
using render_test::kBlue;
using render_test::kRed;
using render_test::Rgb;

class SpriteMasks : public render_test::RenderFixture {
  protected:
    void SetUp() override {
        RenderFixture::SetUp();
        writeDisc(temp.root() / "art/test/disc.png", engine::kArtPixelsPerUnit);  // 1 unit across
    }

    /// A w x w picture, opaque inside its circle and clear outside.
    static void writeDisc(const std::filesystem::path& file, int w) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, w, 32, SDL_PIXELFORMAT_ARGB8888);
        const float r = static_cast<float>(w) / 2;
        for (int y = 0; y < w; ++y)
            for (int x = 0; x < w; ++x) {
                const float dx = static_cast<float>(x) + 0.5f - r;
                const float dy = static_cast<float>(y) + 0.5f - r;
                auto* row =
                    reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
                row[x] = dx * dx + dy * dy <= r * r ? 0xffffffffu : 0x00ffffffu;
            }
        IMG_SavePNG(s, file.string().c_str());
        SDL_FreeSurface(s);
    }

    /// A big red square (4 x 4 units) cut by the group "bites".
    engine::GameObject& cake(Vec3 at = {0, 0, 0}) {
        engine::GameObject& o = sprite("test/red", at, "Default", 1);
        o.localScale = {4, 4, 1};
        o.get<engine::SpriteRenderer>()->cutBy = "bites";
        return o;
    }

    engine::GameObject& bite(Vec3 at, const std::string& group = "bites", float size = 1) {
        engine::GameObject& o = world.create("Bite");
        o.localPosition = at;
        o.localScale = {size, size, 1};
        auto& m = o.add<engine::SpriteMask>();
        m.shape = assets->sprite("test/disc");
        m.group = group;
        return o;
    }
};

TEST_F(SpriteMasks, AMaskCutsAHoleThroughItsGroupAndNothingElse) {
    sprite("test/blue", {1.5f, 0, 0}, "Background");  // behind the cake, uncut
    cake();
    bite({0, 0, 0});
    bite({1.5f, 0, 0});
    bite({-1.5f, 1.2f, 0}, "other group");
    draw();
    EXPECT_EQ(at(0, 0), kBackgroundRgb) << "the hole shows what is behind";
    EXPECT_EQ(at(1.5f, 0), kBlue) << "a sprite outside the group shows through, uncut";
    EXPECT_EQ(at(0.7f, 0), kRed) << "the cake goes on right outside the hole";
    EXPECT_EQ(at(0, -0.7f), kRed);
    EXPECT_EQ(at(0.3f, 0.3f), kBackgroundRgb) << "inside the circle";
    EXPECT_EQ(at(0.45f, 0.45f), kRed) << "outside the circle, inside its square";
    EXPECT_EQ(at(-1.5f, 1.2f), kRed) << "a mask of another group cuts nothing here";
}

TEST_F(SpriteMasks, ACakesWholePictureIsDecodedAtTheScreensScaleBeforeItsFirstBiteOneAFrame) {
    // A cut works on the whole picture: decoded in the frame of the first
    // bite, it would cost that frame its decode on top of the cut.
    engine::GameObject& first = cake({-3, 0, 0});
    engine::GameObject& second = sprite("test/blue", {3, 0, 0}, "Default", 1);
    second.get<engine::SpriteRenderer>()->cutBy = "bites";
    const engine::Sprite& red = *first.get<engine::SpriteRenderer>()->sprite;
    const engine::Sprite& blue = *second.get<engine::SpriteRenderer>()->sprite;
    draw();
    // Decoded at the screen's scale, as their textures are: the cut copy
    // then holds no more pixels than the screen shows.
    const float scale = assets->drawScale();
    ASSERT_LT(scale, 1.0f) << "this screen shows fewer pixels a unit than the art has";
    EXPECT_NE(assets->pixelsTried(red, scale), assets->pixelsTried(blue, scale))
        << "one picture a frame";
    draw();
    EXPECT_TRUE(assets->pixelsTried(red, scale));
    EXPECT_TRUE(assets->pixelsTried(blue, scale));
    EXPECT_FALSE(assets->pixelsTried(red)) << "never at full size";
    const int decoded = assets->decodedPictures();
    EXPECT_EQ(assets->pixels(red, scale)->w, std::lround(red.pixelWidth * scale));
    bite({-3, 0, 0});
    draw();
    EXPECT_EQ(assets->decodedPictures(), decoded + 1) << "only the bite's own small shape";
    EXPECT_EQ(at(-3, 0), kBackgroundRgb);
}

TEST_F(SpriteMasks, TheHoleFollowsTheMaskAndClosesWithoutIt) {
    cake();
    engine::GameObject& b = bite({-1, 1, 0});
    draw();
    EXPECT_EQ(at(-1, 1), kBackgroundRgb);
    b.localPosition = {1, -1, 0};
    draw();
    EXPECT_EQ(at(-1, 1), kRed) << "moved away: the old hole is whole again";
    EXPECT_EQ(at(1, -1), kBackgroundRgb);
    b.get<engine::SpriteMask>()->enabled = false;
    draw();
    EXPECT_EQ(at(1, -1), kRed) << "a disabled mask cuts nothing";
    b.get<engine::SpriteMask>()->enabled = true;
    b.setActive(false);
    draw();
    EXPECT_EQ(at(1, -1), kRed) << "nor does an inactive one";
}

TEST_F(SpriteMasks, TheHoleStaysWhereTheMaskIsOnATurnedScaledFlippedSprite) {
    struct Case {
        const char* what;
        float rotation;
        engine::Vec2 scale;
        bool flipX;
    };
    for (const Case& c : {Case{"turned", 30, {4, 4}, false}, Case{"stretched", 0, {5, 3}, false},
                          Case{"mirrored", 0, {4, 4}, true}, Case{"all", -65, {-4, 3.5f}, true}}) {
        SCOPED_TRACE(c.what);
        world.clear();
        engine::GameObject& o = cake({0.5f, -0.5f, 0});
        o.localRotation = c.rotation;
        o.localScale = {c.scale.x, c.scale.y, 1};
        o.get<engine::SpriteRenderer>()->flipX = c.flipX;
        bite({1.0f, 0.2f, 0}, "bites", 0.8f);
        draw();
        EXPECT_EQ(at(1.0f, 0.2f), kBackgroundRgb);
        EXPECT_EQ(at(1.0f, 0.2f + 0.6f), kRed) << "just past the hole's top";
        EXPECT_EQ(at(1.0f - 0.6f, 0.2f), kRed) << "just past its left side";
    }
}

TEST_F(SpriteMasks, EachNewBiteShowsInTheNextFrameAndTheEarlierOnesStay) {
    // A bite after the first changes only its own part of the cut picture.
    cake();
    const engine::Vec2 bites[] = {{-1, 0}, {1, 0}, {0, 1}};
    for (std::size_t n = 0; n < 3; ++n) {
        bite({bites[n].x, bites[n].y, 0});
        draw();
        for (std::size_t i = 0; i <= n; ++i)
            EXPECT_EQ(at(bites[i].x, bites[i].y), kBackgroundRgb) << "bite " << i << " of " << n;
        EXPECT_EQ(at(0, 0), kRed) << "between the bites";
        EXPECT_EQ(at(0, -1), kRed) << "where no bite has been yet";
    }
}

TEST_F(SpriteMasks, ABiteAfterTheScreensScaleChangedIsCutAtTheNewScale) {
    // Closer in, pictures are decoded sharper: the next bite is cut into a
    // copy at the new scale, not written into the texture of the old one.
    cake();
    bite({-1, 0, 0});
    draw();
    const float before = assets->drawScale();
    camera.halfHeight *= 0.8f;
    draw();
    ASSERT_GT(assets->drawScale(), before);
    bite({1, 0, 0});
    draw();
    EXPECT_EQ(at(-1, 0), kBackgroundRgb) << "the first bite";
    EXPECT_EQ(at(1, 0), kBackgroundRgb) << "the second";
    EXPECT_EQ(at(0, 0), kRed) << "between them";
    EXPECT_EQ(at(0, 1), kRed);
    EXPECT_EQ(at(-1.6f, -1.6f), kRed) << "near a corner";
}

TEST_F(SpriteMasks, ManyBitesEatTheWholeCakeAway) {
    cake();
    for (float x = -1.75f; x <= 1.76f; x += 0.5f)
        for (float y = -1.75f; y <= 1.76f; y += 0.5f)
            bite({x, y, 0}, "bites", 0.9f);
    draw();
    for (float x = -1.5f; x <= 1.5f; x += 0.5f)
        EXPECT_EQ(at(x, 0.25f), kBackgroundRgb) << x;
}

}  // namespace
}  // namespace sprite_mask_test
