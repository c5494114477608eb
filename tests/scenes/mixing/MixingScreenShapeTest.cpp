// The mixing scene on a wide phone, a 4:3 tablet and a 16:9 screen: the
// kitchen fills the whole screen, everything a child must touch waits inside
// the safe area, and the fruit bar, once up, is fully on the screen.
#include <string>

#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiLayout.h"
#include "tests/scenes/mixing/MixingFixture.h"

namespace mixing_test {
namespace {

struct Shape {
    int w, h;
};

bool inside(const engine::ScreenRect& outer, const engine::ScreenRect& r) {
    return r.x >= outer.x - 0.5f && r.y >= outer.y - 0.5f &&
           r.x + r.w <= outer.x + outer.w + 0.5f && r.y + r.h <= outer.y + outer.h + 0.5f;
}

TEST(MixingScreenShapes, TheKitchenFillsTheScreenAndEveryTargetIsInTheSafeArea) {
    for (const Shape s :
         {Shape{2340, 1080}, Shape{2560, 1080}, Shape{2048, 1536}, Shape{1280, 720}}) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        testing_support::TestEngine t({.width = s.w, .height = s.h});
        ASSERT_TRUE(t.loadCatalogScene(kScene));
        t.step(90);  // the first tools have come in
        const engine::Camera& camera = t->camera();
        const engine::Rect seen = camera.visibleWorld();
        const engine::GameObject* back = t->world().findByName("Background");
        ASSERT_NE(back, nullptr);
        const engine::Rect b = back->get<engine::SpriteRenderer>()->bounds();
        EXPECT_LE(b.minX, seen.minX);
        EXPECT_GE(b.maxX, seen.maxX);
        EXPECT_LE(b.minY, seen.minY);
        EXPECT_GE(b.maxY, seen.maxY);

        // Where each tool and container waits for the child, inside the safe area.
        const engine::ScreenRect safe = camera.safeArea();
        const auto onScreen = [&](engine::Vec2 lo, engine::Vec2 hi) {
            const engine::Vec2 a = camera.worldToScreen(lo), c = camera.worldToScreen(hi);
            return engine::ScreenRect{std::min(a.x, c.x), std::min(a.y, c.y), std::abs(c.x - a.x),
                                      std::abs(c.y - a.y)};
        };
        for (const char* name : {"Bowl", "Flour Sack", "shovel"}) {
            const engine::GameObject* o = t->world().findByName(name);
            ASSERT_NE(o, nullptr) << name;
            const engine::Rect r = o->get<engine::SpriteRenderer>()->bounds();
            EXPECT_TRUE(inside(safe, onScreen({r.minX, r.minY}, {r.maxX, r.maxY}))) << name;
        }
        // The places the later tools slide to (the scene's own numbers), with their size.
        struct Place {
            const char* name;
            float x, y;
        };
        for (const Place p :
             {Place{"Sugar Pot", 3.81f, -0.66f}, Place{"spoon", 5.25f, -1.68f},
              Place{"Egg Box", -4.53f, -0.89f}, Place{"milk", -4.09f, -0.36f},
              Place{"Butter", 3.5f, -1.24f}, Place{"knife", 5.29f, -0.97f},
              Place{"flavourBottle", -4.3f, -0.88f}, Place{"Plate (cherry)", 4.06f, -1.22f},
              Place{"Mixier (4)", 3.92f, 0.66f}}) {
            const engine::GameObject* o = t->world().findByName(p.name);
            ASSERT_NE(o, nullptr) << p.name;
            const engine::Rect r = o->get<engine::SpriteRenderer>()->bounds();
            const engine::Vec3 at = o->position();
            const float dx = p.x - at.x, dy = p.y - at.y;
            EXPECT_TRUE(
                inside(safe, onScreen({r.minX + dx, r.minY + dy}, {r.maxX + dx, r.maxY + dy})))
                << p.name;
        }
        // The fruit bar where it comes up, and its buttons.
        engine::GameObject* bar = t->world().findByName("Fruit Bar");
        ASSERT_NE(bar, nullptr);
        bar->localPosition = {2, -302, 0};
        EXPECT_TRUE(inside(safe, engine::uiScreenRect(*bar, camera)));
    }
}

}  // namespace
}  // namespace mixing_test
