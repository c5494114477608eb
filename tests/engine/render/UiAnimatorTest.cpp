// An animator on a UI element changes where the element is drawn and
// touched, never its own placement values.
#include <gtest/gtest.h>

#include "engine/render/Animator.h"
#include "engine/scene/World.h"
#include "engine/ui/UiLayout.h"
#include "tests/support/TestEngine.h"

namespace ui_animator_test {

TEST(UiAnimator, APulsingButtonGrowsOnScreenAndInItsTouchArea) {
    testing_support::TestEngine t;
    t.loadScene(
        {{"name", "Pulse Fixture"},
         {"ui",
          {{{"name", "Play"},
            {"size", {200, 200}},
            {"image", "buttons/play"},
            {"animator", {{"clip", "pulse"}}},
            {"button", nlohmann::json::object()},
            {"children", {{{"name", "Badge"}, {"size", {50, 50}}, {"position", {80, 80}}}}}}}}});
    engine::GameObject* play = t->world().findByName("Play");
    engine::GameObject* badge = t->world().findByName("Badge");
    ASSERT_TRUE(play && badge);
    // Both rectangles are taken before the first step, while the clip has not yet moved anything;
    // every later size is compared with them.
    const engine::ScreenRect rest = engine::uiScreenRect(*play, t->camera());
    const engine::ScreenRect badgeRest = engine::uiScreenRect(*badge, t->camera());
    t.step(30);  // half way through the clip: at its largest
    const engine::ScreenRect big = engine::uiScreenRect(*play, t->camera());
    EXPECT_GT(big.w, rest.w * 1.05f);
    // The corner moves out as the width grows, so the centre is compared instead: x plus half the
    // width must stay where it was.
    EXPECT_NEAR(big.x + big.w / 2, rest.x + rest.w / 2, 0.5f) << "it grows about its centre";
    const engine::ScreenRect badgeBig = engine::uiScreenRect(*badge, t->camera());
    EXPECT_GT(badgeBig.w, badgeRest.w * 1.05f) << "children grow with it";
    // The growth is applied when the rectangle is worked out, not written to the object, so code
    // that reads or sets localScale still sees 1.
    EXPECT_FLOAT_EQ(play->localScale.x, 1.0f);

    // Switched off near the clip's largest moment, so a size left over from the animation would
    // show up as a wider rectangle.
    play->get<engine::Animator>()->enabled = false;
    t.step(1);
    const engine::ScreenRect still = engine::uiScreenRect(*play, t->camera());
    EXPECT_FLOAT_EQ(still.w, rest.w) << "a switched-off animator draws it at rest";
}

}  // namespace ui_animator_test
