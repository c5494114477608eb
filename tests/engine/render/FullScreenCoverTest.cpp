// A small plain picture stretched over the whole screen (a fader, a pop-up's
// dim) covers it to the last column and row: a stretched tiny texture can
// fall short of the far edges by most of a texel.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/render/RenderFixture.h"

namespace full_screen_cover_test {
namespace {

using render_test::Rgb;

constexpr Rgb kDim{91, 58, 75};
constexpr int kScreenW = 1280, kScreenH = 720;

class FullScreenCover : public render_test::RenderFixture {
  protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // The game's own dim picture, squeezed as the build squeezes it.
        std::filesystem::create_directories(temp.root() / "art/test");
        std::filesystem::copy_file(render_test::builtAssets() / "art/menu/dim.png",
                                   temp.root() / "art/test/dim.png");
        openScreen(kScreenW, kScreenH);
    }

    void expectCoveredToTheEdges(const char* what) {
        const struct {
            int x, y;
        } edges[] = {{0, 0},
                     {kScreenW - 1, 0},
                     {0, kScreenH - 1},
                     {kScreenW - 1, kScreenH - 1},
                     {kScreenW - 10, kScreenH / 2},
                     {kScreenW / 2, kScreenH - 5}};
        for (const auto& e : edges)
            EXPECT_EQ(pixel(e.x, e.y), kDim) << what << " at " << e.x << "," << e.y;
    }
};

TEST_F(FullScreenCover, AFullScreenOverlayReachesEveryEdge) {
    renderer->overlay(assets->sprite("test/dim"), {1, 1, 1, 1}, 0);
    draw();
    expectCoveredToTheEdges("overlay");
}

TEST_F(FullScreenCover, AStretchedImageReachesEveryEdge) {
    engine::GameObject& o = world.create("Dim");
    o.add<engine::RectTransform>().stretch = true;
    o.add<engine::Image>().sprite = assets->sprite("test/dim");
    draw();
    expectCoveredToTheEdges("stretched image");
}

TEST_F(FullScreenCover, ATintedPlainPictureBlendsLikeItsTexture) {
    renderer->overlay(assets->sprite("test/dim"), {1, 1, 1, 0.5f}, 0);
    draw();
    const Rgb half = pixel(kScreenW - 1, kScreenH - 1);  // half dim over the green background
    EXPECT_NEAR(half.r, 91 / 2, 3);
    EXPECT_NEAR(half.g, (58 + 255) / 2, 3);
    EXPECT_NEAR(half.b, 75 / 2, 3);
}

}  // namespace
}  // namespace full_screen_cover_test
