// The shaping scene on a tall phone, a 4:3 tablet and a 16:9 screen: the
// kitchen fills the whole screen, and everything the child must touch or
// drop on lies inside the safe area when it is wanted.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/SpriteRenderer.h"
#include "tests/scenes/shaping/ShapingFixture.h"
#include "tests/support/TestEngine.h"

namespace shaping_test {
namespace {

struct Shape {
    int w, h;
};

TEST(ShapingScreenShapes, TheKitchenFillsEveryScreen) {
    for (const Shape s :
         {Shape{2340, 1080}, Shape{2560, 1080}, Shape{2048, 1536}, Shape{1280, 720}}) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        // Each shape gets an engine of its own, since the scene fixture offers no screen size and
        // keeps the default 1280 by 720.
        testing_support::TestEngine t({.width = s.w, .height = s.h});
        ASSERT_TRUE(t.loadCatalogScene(kScene));
        t.step(2);
        const engine::Rect seen = t->camera().visibleWorld();
        const engine::GameObject* background = t->world().findByName("Background");
        ASSERT_NE(background, nullptr);
        const engine::Rect back = background->get<engine::SpriteRenderer>()->bounds();
        // The background must reach the visible edges or pass them on all four sides; a smaller
        // minimum and a larger maximum both mean overlap beyond the screen.
        EXPECT_LE(back.minX, seen.minX);
        EXPECT_LE(back.minY, seen.minY);
        EXPECT_GE(back.maxX, seen.maxX);
        EXPECT_GE(back.maxY, seen.maxY);
    }
}

// Compares in world units, with `bounds` read as min x, min y, max x, max y. The array check comes
// first because an object without bounds has nothing to index; touching the edge still counts as
// inside.
void expectInsideSafeArea(ShapingFixture& f, const std::string& name) {
    const engine::Rect safe = f.t->camera().safeWorld();
    const Json b = f.object(name)["bounds"];
    ASSERT_TRUE(b.is_array()) << name;
    EXPECT_GE(b[0].get<float>(), safe.minX) << name;
    EXPECT_GE(b[1].get<float>(), safe.minY) << name;
    EXPECT_LE(b[2].get<float>(), safe.maxX) << name;
    EXPECT_LE(b[3].get<float>(), safe.maxY) << name;
}

TEST(ShapingScreenShapes, WhatIsWantedLiesInsideTheSafeArea) {
    ShapingFixture f;
    // Stacks by hand instead of through `stackAll`, so that each tin and its layer are measured at
    // rest, just before the drag that uses them.
    for (int i = 1; i <= 3; ++i) {
        f.waitIdle();
        expectInsideSafeArea(f, "Tin Cake (" + std::to_string(i) + ")");
        expectInsideSafeArea(f, "Layer (" + std::to_string(i) + ")");
        f.driver.drag("#Tin Cake (" + std::to_string(i) + ")", "#Layer (" + std::to_string(i) + ")",
                      30);
    }
    f.waitIdle();
    for (const char* wanted : {"knife", "Shaped Cake"})
        expectInsideSafeArea(f, wanted);
    // Each later pair is measured only after the phase before it has been played, because that is
    // when the child needs it.
    f.cutAll();
    for (const char* wanted : {"knife", "Cream Bowl"})
        expectInsideSafeArea(f, wanted);
    f.creamAll();
    for (const char* wanted : {"doll", "Cake Top"})
        expectInsideSafeArea(f, wanted);
}

}  // namespace
}  // namespace shaping_test
