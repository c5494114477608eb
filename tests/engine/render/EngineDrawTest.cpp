// The whole path a screenshot takes in the running game: frame loop,
// animators advancing, particles, drawing, the PNG written.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/Assets.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/TempPath.h"
#include "tests/support/TestEngine.h"

namespace {

// Builds a breathing hat and a sparkle burst on a plain green field, steps the engine ten times,
// draws once and saves the frame as a PNG. The file is then read back, and the pixels around three
// world points are compared with the green. Stepping comes before drawing, so the animator has
// picked its state and the burst holds live particles when the frame is made.
TEST(EngineDraw, AScreenshotOfTheRunningEngineShowsItsSpritesAndEffects) {
    testing_support::TestEngine t;
    engine::Engine& e = t.engine();
    // Pure green is what drawnAround takes for undrawn, so a change here needs the same change to
    // 0x00ff00 there.
    e.camera().background = {0, 1, 0, 1};
    engine::GameObject& hat = e.world().create("Hat");
    hat.localPosition = {-3, 0, 0};
    auto& r = hat.add<engine::SpriteRenderer>();
    r.sprite = e.assets().sprite("outfits/hat_1");
    ASSERT_NE(r.sprite, nullptr);
    auto& anim = hat.add<engine::Animator>();
    anim.states["Idle"] = e.assets().animation("breathe");
    ASSERT_NE(anim.states["Idle"], nullptr);
    engine::GameObject& burst = e.world().create("Sparkle");
    burst.localPosition = {3, 0, 0};
    auto& ps = burst.add<engine::ParticleSystem>();
    ps.setPreset(e.assets().particlePreset("effects/sparkle"));
    ASSERT_NE(ps.preset, nullptr);
    ps.play();
    t.step(10);
    EXPECT_EQ(anim.currentState(), "Idle") << "the only state plays by itself";
    EXPECT_FALSE(ps.particles().empty());

    e.draw();
    const std::string file = testing_support::tempPath("engine-draw").string() + ".png";
    int w = 0, h = 0;
    std::string error;
    ASSERT_TRUE(e.renderer().screenshot(file, w, h, &error)) << error;
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    SDL_Surface* loaded = IMG_Load(file.c_str());
    ASSERT_NE(loaded, nullptr);
    // ARGB8888 puts each pixel in one Uint32 with alpha in the top byte, which the 0xffffff mask
    // below drops.
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    std::filesystem::remove(file);
    // Count pixels that are not background around each drawn thing.
    auto drawnAround = [&](engine::Vec2 world) {
        // The 80 x 80 box, 6400 pixels, is read without clipping, so a point must lie at least 40
        // pixels inside the shot.
        const engine::Vec2 c = e.camera().worldToScreen(world);
        int drawn = 0;
        for (int y = static_cast<int>(c.y) - 40; y < static_cast<int>(c.y) + 40; ++y)
            for (int x = static_cast<int>(c.x) - 40; x < static_cast<int>(c.x) + 40; ++x) {
                // The pitch counts bytes, so the row is found on a byte pointer before the cast.
                const Uint32 p = reinterpret_cast<const Uint32*>(
                    static_cast<const Uint8*>(shot->pixels) + y * shot->pitch)[x];
                drawn += (p & 0xffffff) != 0x00ff00;
            }
        return drawn;
    };
    EXPECT_GT(drawnAround({-3, 0}), 1000) << "the hat";
    EXPECT_GT(drawnAround({3, 0}), 20) << "the sparkles";
    EXPECT_EQ(drawnAround({0, 3.5f}), 0) << "nothing between them";
    SDL_FreeSurface(shot);
}

}  // namespace
