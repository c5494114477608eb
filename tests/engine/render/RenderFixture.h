// A headless renderer over a small assets folder of its own: plain-colour
// squares, the game's font and the real sorting layers. Pixels are read back
// through screenshots, the way the automation protocol sees a frame.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/ArtScale.h"
#include "engine/platform/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/World.h"
#include "tests/support/TempPath.h"

namespace render_test {

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "rgb(" << c.r << "," << c.g << "," << c.b << ")";
}

constexpr Rgb kRed{255, 0, 0}, kBlue{0, 0, 255}, kBlack{0, 0, 0};
constexpr engine::Color kBackground{0.0f, 1.0f, 0.0f, 1};  // plain green: easy to tell apart
constexpr Rgb kBackgroundRgb{0, 255, 0};

/// The built assets beside the test binary (the real content).
inline std::filesystem::path builtAssets() {
    char* base = SDL_GetBasePath();
    std::filesystem::path p = std::string(base ? base : "") + "assets";
    SDL_free(base);
    return p;
}

/// Writes a w x h picture of one colour to `file` (PNG).
inline void writeSquare(const std::filesystem::path& file, int w, int h, Uint32 argb) {
    std::filesystem::create_directories(file.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, argb);
    IMG_SavePNG(s, file.string().c_str());
    SDL_FreeSurface(s);
}

/// A fresh assets folder for one test, removed afterwards.
class TempAssets {
  public:
    TempAssets() {
        root_ = testing_support::tempPath("render");
        std::filesystem::create_directories(root_);
    }
    ~TempAssets() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    const std::filesystem::path& root() const { return root_; }
    void write(const std::string& rel, const std::string& text) const {
        const auto file = root_ / rel;
        std::filesystem::create_directories(file.parent_path());
        FILE* f = std::fopen(file.string().c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }

  private:
    std::filesystem::path root_;
};

class RenderFixture : public ::testing::Test {
  protected:
    static constexpr int kW = 320, kH = 180;  // 18 pixels per world unit at half height 5

    void SetUp() override {
        engine::log::setEchoToStderr(false);
        engine::log::clearKept();
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        // 1 x 1 world unit squares at the pipeline's scale.
        constexpr int unit = engine::kArtPixelsPerUnit;
        writeSquare(temp.root() / "art/test/red.png", unit, unit, 0xffff0000u);
        writeSquare(temp.root() / "art/test/blue.png", unit, unit, 0xff0000ffu);
        std::filesystem::create_directories(temp.root() / "fonts");
        std::filesystem::copy_file(builtAssets() / "fonts/main.ttf",
                                   temp.root() / "fonts/main.ttf");
        engine::SortingLayers::set(
            {"Background", "Default", "Default_Layer", "Character_Layer", "Effects_Layer"});
        openScreen(kW, kH);
    }

    void TearDown() override {
        world.clear();
        assets.reset();
        renderer.reset();
        TTF_Quit();
    }

    void openScreen(int w, int h) {
        world.clear();
        assets.reset();
        renderer = std::make_unique<engine::Renderer>();
        std::string error;
        ASSERT_TRUE(renderer->openHeadless(w, h, &error)) << error;
        assets = std::make_unique<engine::Assets>(temp.root().string());
        assets->setRenderer(renderer->sdl());
        camera = engine::Camera{};
        camera.aspect = 16.0f / 9.0f;
        camera.background = kBackground;
        camera.setScreenSize(w, h);
    }

    engine::GameObject& sprite(const std::string& picture, engine::Vec3 at,
                               const std::string& layer = "Default", int order = 0,
                               engine::GameObject* parent = nullptr) {
        engine::GameObject& o = world.create(picture, parent);
        o.localPosition = at;
        auto& r = o.add<engine::SpriteRenderer>();
        r.sprite = assets->sprite(picture);
        r.sortingLayer = layer;
        r.sortingOrder = order;
        return o;
    }

    /// Draws a frame and reads it back through a screenshot.
    void draw() {
        renderer->drawFrame(world, camera, *assets);
        const std::string file = (temp.root() / "shot.png").string();
        int w = 0, h = 0;
        std::string error;
        ASSERT_TRUE(renderer->screenshot(file, w, h, &error)) << error;
        SDL_Surface* loaded = IMG_Load(file.c_str());
        ASSERT_NE(loaded, nullptr);
        shot.reset(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0));
        SDL_FreeSurface(loaded);
        EXPECT_EQ(w, shot->w);
        EXPECT_EQ(h, shot->h);
    }

    Rgb pixel(int x, int y) const {
        const auto* row = static_cast<const Uint8*>(shot->pixels) + y * shot->pitch;
        const Uint32 p = reinterpret_cast<const Uint32*>(row)[x];
        return {static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff),
                static_cast<int>(p & 0xff)};
    }
    /// The screen pixel of a world point.
    Rgb at(float wx, float wy) const {
        const engine::Vec2 s = camera.worldToScreen({wx, wy});
        return pixel(static_cast<int>(s.x), static_cast<int>(s.y));
    }

    struct SurfaceFree {
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };

    TempAssets temp;
    std::unique_ptr<engine::Renderer> renderer;  // outlives the textures the assets own
    std::unique_ptr<engine::Assets> assets;
    engine::World world;
    engine::Camera camera;
    std::unique_ptr<SDL_Surface, SurfaceFree> shot;
};

}  // namespace render_test
