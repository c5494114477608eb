// Every built scene on a tall phone, a 4:3 tablet and a 16:9 screen: its
// backgrounds cover the whole screen (no bars, wherever the camera travels),
// and its next button sits in the screen's bottom-right corner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiLayout.h"
#include "flow/GoToNextSceneScript.h"
#include "scenes/market/CamraController.h"
#include "tests/support/TestEngine.h"

namespace every_screen_shape_test {

struct Shape {
    int w, h;
};

// Width over height runs from 1.33 (2048x1536) to 2.37 (2560x1080), so the scenes are tried on
// screens both narrower and wider than 16:9.
const Shape kShapes[] = {{2340, 1080}, {2560, 1080}, {2048, 1536}, {1280, 720}};

const char* const kScenes[] = {"1. Main Menu Scene", "2. Chef Dress Up Scene",  "3. Shopping Scene",
                               "4. Cashier Scene",   "5. Cake Selection Scene", "LoadingScene"};

// Collects the world bounds of the sprites on the "Background" sorting layer. Objects inactive in
// the hierarchy are skipped, so a hidden background cannot count as cover.
std::vector<engine::Rect> backgroundBounds(engine::World& world) {
    std::vector<engine::Rect> out;
    world.forEach([&](engine::GameObject& obj) {
        const auto* sprite = obj.get<engine::SpriteRenderer>();
        if (obj.activeInHierarchy() && sprite && sprite->sortingLayer == "Background")
            out.push_back(sprite->bounds());
    });
    return out;
}

// A point needs just one rectangle around it, so several backgrounds may share the screen. Edges
// count as inside: two pictures that meet exactly leave no gap at the seam.
bool covered(const std::vector<engine::Rect>& rects, float x, float y) {
    for (const engine::Rect& r : rects)
        if (x >= r.minX && x <= r.maxX && y >= r.minY && y <= r.maxY)
            return true;
    return false;
}

/// How far the camera travels in the scene, left and right of where it starts.
std::pair<float, float> cameraTravel(engine::World& world, float startX) {
    // Both ends begin at the start position and can only move outwards. A scene without a
    // CamraController therefore returns the same value twice, and the sweep in the test makes a
    // single stop at dx = 0.
    float lo = startX, hi = startX;
    world.forEach([&](engine::GameObject& obj) {
        if (const auto* walk = obj.get<scenes::CamraController>()) {
            lo = std::min(lo, walk->cminX);
            hi = std::max(hi, walk->cmaxX);
        }
    });
    return {lo, hi};
}

class EveryScreenShape : public ::testing::TestWithParam<const char*> {};

TEST_P(EveryScreenShape, BackgroundsFillTheScreenAndTheNextButtonSitsInTheCorner) {
    const std::string scene = GetParam();
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(scene + " at " + std::to_string(s.w) + "x" + std::to_string(s.h));
        // The screen size is given at construction, so each shape gets an engine of its own.
        testing_support::TestEngine t({.width = s.w, .height = s.h});
        ASSERT_TRUE(t.loadCatalogScene(scene));
        t.step(2);
        const engine::Camera& camera = t->camera();
        const engine::Rect seen = camera.visibleWorld();
        const auto [fromX, toX] = cameraTravel(t->world(), camera.position.x);
        const std::vector<engine::Rect> backs = backgroundBounds(t->world());
        // With no background at all every sample would be a gap; ending the test here gives one
        // clear failure instead.
        ASSERT_FALSE(backs.empty());
        int gaps = 0;
        // dx is the camera's offset from where it stands now, and the visible rectangle is shifted
        // by it instead of moving the camera. The added 1e-3 keeps the last stop in the loop when
        // rounding puts dx slightly past the end.
        for (float dx = fromX - camera.position.x; dx <= toX - camera.position.x + 1e-3f;
             dx += 0.5f)
            for (int i = 0; i <= 40; ++i)
                for (int j = 0; j <= 24; ++j) {
                    // Dividing by 40 and 24 with inclusive loops puts samples on all four screen
                    // edges: 41 by 25, or 1025 points a stop.
                    const float x = dx + seen.minX + (seen.maxX - seen.minX) * i / 40.0f;
                    const float y = seen.minY + (seen.maxY - seen.minY) * j / 24.0f;
                    // The counter rises only for an uncovered point. The first three are reported
                    // with their position, the rest are just counted, so one missing picture does
                    // not flood the log.
                    if (!covered(backs, x, y) && gaps++ < 3)
                        ADD_FAILURE() << "no background at world (" << x << ", " << y << ")";
                }
        EXPECT_EQ(gaps, 0);

        // The menu's play button requests the next scene too, but stands in the middle.
        t->world().forEach([&](engine::GameObject& obj) {
            // This return leaves the lambda for the current object only; the walk over the world
            // goes on.
            if (!obj.get<flow::GoToNextSceneScript>() || scene == "1. Main Menu Scene")
                return;
            const engine::ScreenRect r = engine::uiScreenRect(obj, camera);
            // The allowed margin grows with the screen: a safe area 1536 pixels high makes a unit
            // 1.42 pixels, and 120 units about 171 pixels.
            const float unit = camera.safeArea().h / 1080.0f;  // one canvas unit
            EXPECT_GE(r.x, 0) << obj.name;
            EXPECT_GE(r.y, 0) << obj.name;
            EXPECT_LE(r.x + r.w, s.w) << obj.name;
            EXPECT_LE(r.y + r.h, s.h) << obj.name;
            EXPECT_LT(s.w - (r.x + r.w), 120 * unit) << obj.name << " is away from the right edge";
            EXPECT_LT(s.h - (r.y + r.h), 120 * unit) << obj.name << " is away from the bottom edge";
        });
    }
}

INSTANTIATE_TEST_SUITE_P(BuiltScenes, EveryScreenShape, ::testing::ValuesIn(kScenes));

}  // namespace every_screen_shape_test
