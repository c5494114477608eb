// A frame that would draw what the screen already shows is not drawn again;
// anything that changes a pixel, or may have, draws it.
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/TestEngine.h"

namespace render_test {
namespace {

class UnchangedFrames : public RenderFixture {
  public:  // for the changes below
    using RenderFixture::assets;
    using RenderFixture::camera;
    using RenderFixture::renderer;

  protected:
    /// Draws one frame; true when it was drawn, false when it matched the
    /// frame on screen.
    bool drawn() {
        const long long before = renderer->framesUnchanged();
        renderer->drawFrame(world, camera, *assets);
        return renderer->framesUnchanged() == before;
    }
};

TEST_F(UnchangedFrames, AStillFrameIsDrawnOnceAndItsScreenshotStaysExact) {
    sprite("test/red", {-2, 0, 0});
    sprite("test/blue", {2, 1, 0}).localRotation = 30;
    EXPECT_TRUE(drawn());
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(drawn()) << "frame " << i;
    draw();  // one more, read back
    EXPECT_EQ(renderer->framesUnchanged(), 4);
    EXPECT_EQ(at(-2, 0), kRed);
    EXPECT_EQ(at(2, 1), kBlue);
    EXPECT_EQ(at(0, -3), kBackgroundRgb);
}

struct ChangeCase {
    const char* what;
    std::function<void(UnchangedFrames&, engine::GameObject&)> change;
};

class WhatChangesAFrame : public UnchangedFrames,
                          public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(WhatChangesAFrame, IsDrawn) {
    engine::GameObject& red = sprite("test/red", {0, 0, 0});
    sprite("test/blue", {3, 0, 0});
    ASSERT_TRUE(drawn());
    ASSERT_FALSE(drawn());
    GetParam().change(*this, red);
    EXPECT_TRUE(drawn()) << GetParam().what;
    EXPECT_FALSE(drawn()) << GetParam().what << ": and then still again";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, WhatChangesAFrame,
    ::testing::Values(
        ChangeCase{"moved by a fraction of a pixel",
                   [](UnchangedFrames&, engine::GameObject& o) { o.localPosition.x += 0.01f; }},
        ChangeCase{"turned", [](UnchangedFrames&, engine::GameObject& o) { o.localRotation = 1; }},
        ChangeCase{"tinted",
                   [](UnchangedFrames&, engine::GameObject& o) {
                       o.get<engine::SpriteRenderer>()->color.a = 0.5f;
                   }},
        ChangeCase{"hidden", [](UnchangedFrames&, engine::GameObject& o) { o.setActive(false); }},
        ChangeCase{"another background",
                   [](UnchangedFrames& t, engine::GameObject&) { t.camera.background.r = 1; }},
        ChangeCase{
            "pictures let go and decoded again",
            [](UnchangedFrames& t, engine::GameObject&) { t.assets->releasePicturesExcept({}); }},
        ChangeCase{"the window lost its pixels",
                   [](UnchangedFrames& t, engine::GameObject&) { t.renderer->redrawNext(); }},
        ChangeCase{"an overlay laid over it",
                   [](UnchangedFrames& t, engine::GameObject&) {
                       t.renderer->overlay(nullptr, {0, 0, 0, 0.5f}, 0);
                   }}),
    [](const auto& info) { return std::to_string(info.index); });

TEST_F(UnchangedFrames, AfterAnyTextureHasGoneTheFrameIsDrawnAgain) {
    // A texture made later may take the address of one that went, and a
    // frame naming it would look the same as the one before. Here the frame
    // keeps its own texture, and only a picture it does not show goes.
    engine::GameObject& red = sprite("test/red", {0, 0, 0});
    ASSERT_NE(assets->texture(*assets->sprite("test/blue")), nullptr);
    ASSERT_TRUE(drawn());
    ASSERT_FALSE(drawn());
    SDL_Texture* shown = assets->texture(*red.get<engine::SpriteRenderer>()->sprite);
    ASSERT_EQ(assets->releasePicturesExcept({"test/red"}), 1);
    ASSERT_EQ(assets->texture(*red.get<engine::SpriteRenderer>()->sprite), shown);
    EXPECT_TRUE(drawn());
    EXPECT_FALSE(drawn());
}

TEST_F(UnchangedFrames, ANewTextOfTheSameSizeIsDrawn) {
    engine::GameObject& label = world.create("Label");
    auto& rect = label.add<engine::RectTransform>();
    rect.size = {400, 100};
    auto& text = label.add<engine::Text>();
    text.text = "12";
    text.fontSize = 40;
    ASSERT_TRUE(drawn());
    ASSERT_FALSE(drawn());
    // The old text's texture goes and the new one may be made at its address.
    text.text = "21";
    EXPECT_TRUE(drawn());
}

TEST_F(UnchangedFrames, ACopyDrawnByTheNearestPixelLeavesItsTextureSmooth) {
    // An opaque picture drawn at its texture's own size is copied, unblended,
    // by the nearest pixel; its texture is smoothed and blended again for
    // any other use.
    engine::GameObject& square = sprite("test/red", {-3, 0, 0});
    draw();  // decoded at the screen's scale
    SDL_Texture* t = assets->texture(*square.get<engine::SpriteRenderer>()->sprite);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear), 0);
    renderer->redrawNext();
    draw();
    SDL_ScaleMode mode = SDL_ScaleModeNearest;
    SDL_GetTextureScaleMode(t, &mode);
    EXPECT_EQ(mode, SDL_ScaleModeLinear);
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(t, &blend);
    EXPECT_EQ(blend, SDL_BLENDMODE_BLEND);
    EXPECT_EQ(at(-3, 0), kRed);
}

TEST(UnchangedGameFrames, TheMenuWaitingUnderItsPopUpIsNotDrawnAgain) {
    testing_support::TestEngine t;
    ASSERT_TRUE(t.loadCatalogScene("1. Main Menu Scene"));
    engine::Engine& e = t.engine();
    // The chef walks in and the first-visit pop-up rises; then nothing moves
    // until a grown-up answers it.
    for (int i = 0; i < 600; ++i) {
        t.step();
        e.draw();
    }
    const long long before = e.renderer().framesUnchanged();
    for (int i = 0; i < 60; ++i) {
        t.step();
        e.draw();
    }
    EXPECT_EQ(e.renderer().framesUnchanged() - before, 60);
}

}  // namespace
}  // namespace render_test
