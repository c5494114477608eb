// [Ads] The stand-in network's pictures: made while an advertisement loads,
// never in the frame that first shows it, and laid where the layout says.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/ads/StandInAdNetwork.h"
#include "engine/render/Renderer.h"
#include "tests/support/TempPath.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::ads::StandInAdNetwork;

// How many frames a load takes in these tests. Each test looks after 2 frames, when the load is
// still running, then runs 10 more, so 12 have passed by the second look.
constexpr int kLoadFrames = 10;

// With no objects in the scene, a pixel that no advertisement covers reads as the pure green
// background, 0x00ff00, which the tests compare against.
nlohmann::json emptyScene() {
    return {{"name", "Ad Picture Scene"},
            {"camera", {{"background", "#00ff00"}}},
            {"objects", nlohmann::json::array()}};
}

/// The screen as a screenshot reads it, in 32-bit ARGB.
struct Shot {
    // Goes through a PNG file, removed again once it is read. An ASSERT cannot be used in a
    // constructor, so a failed screenshot or load leaves the surface null, and the test must check
    // it before calling rgb.
    explicit Shot(engine::Engine& e) {
        const std::string file = testing_support::tempPath("ad-picture").string() + ".png";
        int w = 0, h = 0;
        std::string error;
        EXPECT_TRUE(e.screenshot(file, w, h, &error)) << error;
        if (SDL_Surface* loaded = IMG_Load(file.c_str())) {
            surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(loaded);
        }
        std::filesystem::remove(file);
    }
    ~Shot() { SDL_FreeSurface(surface); }
    // Red, green and blue of one pixel, with the alpha byte masked off. Rows are found by pitch,
    // which counts bytes and may exceed width times four. The point is cut to whole pixels and not
    // checked against the edges.
    Uint32 rgb(float x, float y) const {
        const auto* row =
            static_cast<const Uint8*>(surface->pixels) + static_cast<int>(y) * surface->pitch;
        return reinterpret_cast<const Uint32*>(row)[static_cast<int>(x)] & 0xffffff;
    }
    SDL_Surface* surface = nullptr;
};

class AdPictures : public ::testing::Test {
  protected:
    void SetUp() override {
        game.loadScene(emptyScene());
        game.loadScene(emptyScene());  // full-screen cards wait for a second scene
        network = &StandInAdNetwork::get();
        network->config.loadFrames = kLoadFrames;
    }
    testing_support::TestEngine game;
    StandInAdNetwork* network = nullptr;
};

TEST_F(AdPictures, TheBannerIsMadeWhileItLoadsAndShownAcrossTheTop) {
    auto banner = network->createBanner("unit/banner", engine::ads::AdPosition::Top);
    banner->load({});
    game.step(2);
    ASSERT_FALSE(network->bannerVisible());
    const engine::Sprite* made = network->pictures().madeBanner();
    ASSERT_NE(made, nullptr) << "made before it shows";
    const SDL_Texture* texture = made->texture;

    game.step(kLoadFrames);
    ASSERT_TRUE(network->bannerVisible());
    // Comparing texture addresses proves that showing the banner reused the picture made during
    // the load.
    EXPECT_EQ(network->pictures().madeBanner()->texture, texture) << "not made again";
    const engine::ads::AdLayout layout = engine::ads::adLayout(1280, 720);
    Shot shot(game.engine());
    ASSERT_NE(shot.surface, nullptr);
    // 15% down the strip's height is inside it, and 150% down is half a height below its lower
    // edge.
    EXPECT_NE(shot.rgb(layout.banner.w * 0.75f, layout.banner.h * 0.15f), 0x00ff00u)
        << "the strip covers the top";
    EXPECT_EQ(shot.rgb(layout.banner.w * 0.75f, layout.banner.h * 1.5f), 0x00ff00u)
        << "and nothing below it";
}

TEST_F(AdPictures, TheCardIsMadeWhileItLoadsAndDimsTheScreenAroundIt) {
    auto card = network->createInterstitial("unit/card");
    card->load({});
    game.step(2);
    ASSERT_FALSE(card->isLoaded());
    const engine::Sprite* made = network->pictures().madeCard(false);
    ASSERT_NE(made, nullptr) << "made before it shows";
    EXPECT_EQ(network->pictures().madeCard(true), nullptr) << "no rewarded card was asked for";
    const SDL_Texture* texture = made->texture;

    game.step(kLoadFrames);
    ASSERT_TRUE(card->isLoaded());
    card->show();
    game.step(1);
    ASSERT_TRUE(network->cardShowing());
    EXPECT_EQ(network->pictures().madeCard(false)->texture, texture) << "not made again";
    const engine::ads::AdLayout layout = engine::ads::adLayout(1280, 720);
    Shot shot(game.engine());
    ASSERT_NE(shot.surface, nullptr);
    const Uint32 corner = shot.rgb(2, 719);
    EXPECT_NE(corner, 0x00ff00u) << "the screen around the card is dimmed";
    // Masking leaves the green channel: dimming full green halfway would give about 0x007f00,
    // which passes, while solid black gives 0 and fails.
    EXPECT_GT(corner & 0x00ff00u, 0u) << "but still shows the scene";
    EXPECT_EQ(shot.rgb(layout.card.x + layout.card.w * 0.15f, layout.card.y + layout.card.h * 0.7f),
              0xfff6e9u)
        << "the card's cream face";
}

}  // namespace
