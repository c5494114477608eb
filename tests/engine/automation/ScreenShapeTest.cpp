// Every screen shape from 4:3 to 21:9, and a resize in the middle of a run:
// the safe area stays whole and centred, a corner-anchored button sits in its
// corner, and touches, the protocol's places and its descriptions all agree.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/automation/AutomationFixture.h"

using automation_test::Fixture;
using automation_test::Json;

namespace screen_shape_test {

struct Shape {
    int w, h;
    float safeX, safeY, safeW, safeH;  ///< where the 16:9 safe area lies, worked out by hand
};

// 2340x1080 (19.5:9) and 2560x1080 (21:9) add room at the sides, 2048x1536
// (4:3) above and below; 1280x720 is the safe area itself.
const Shape kShapes[] = {{2340, 1080, 210, 0, 1920, 1080},
                         {2560, 1080, 320, 0, 1920, 1080},
                         {2048, 1536, 0, 192, 2048, 1152},
                         {1280, 720, 0, 0, 1280, 720}};

engine::GameObject& cornerButton(Fixture& f, int& presses) {
    engine::GameObject& b = f.t->world().create("CornerButton");
    auto& rt = b.add<engine::RectTransform>();
    rt.anchor = {1, 0};  // bottom right
    rt.size = {200, 200};
    b.localPosition = {-140, 140, 0};
    b.add<engine::Image>();
    b.add<engine::Button>().addListener([&presses] { ++presses; });
    return b;
}

TEST(ScreenShape, SafeAreaCornersButtonsAndTouchesAgreeOnEveryShapeAfterAResize) {
    Fixture f;
    f.t->camera().aspect = 16.0f / 9.0f;
    int presses = 0;
    cornerButton(f, presses);
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        ASSERT_EQ(f.run(R"({"cmd":"resize","size":[)" + std::to_string(s.w) + "," +
                        std::to_string(s.h) + "]}"),
                  (Json{{"ok", true}, {"width", s.w}, {"height", s.h}}));
        const Json state = f.driver.state();
        EXPECT_EQ(state["screen"], (Json{s.w, s.h}));
        EXPECT_EQ(state["safeArea"], (Json{s.safeX, s.safeY, s.safeW, s.safeH}));

        // The safe area's top-left world corner is the safe area's top-left pixel.
        const float k = s.safeH / 10.0f;  // pixels per world unit
        const engine::Vec2 corner = f.t->camera().worldToScreen({-5 * 16.0f / 9.0f, 5});
        EXPECT_NEAR(corner.x, s.safeX, 0.5f);
        EXPECT_NEAR(corner.y, s.safeY, 0.5f);

        // The next-button corner: 140 canvas units in from the screen's corner,
        // a canvas unit being a 1080th of the safe area's height.
        const Json button = f.driver.find("CornerButton");
        const float unit = s.safeH / 1080.0f;
        EXPECT_NEAR(button["screen"][0].get<double>(), s.w - 140 * unit, 0.5);
        EXPECT_NEAR(button["screen"][1].get<double>(), s.h - 140 * unit, 0.5);
        const int before = presses;
        ASSERT_TRUE(f.driver.click("#CornerButton")["ok"].get<bool>());
        EXPECT_EQ(presses, before + 1);

        // A touch at the pixel worked out by hand reaches the collider at world (2, 1),
        // and its description's screen place is that pixel.
        const float px = s.w / 2.0f + 2 * k, py = s.h / 2.0f - 1 * k;
        const auto seen = f.probe->seen.size();
        f.driver.tap(Json{{"screen", {px + 0.9f * k, py - 0.9f * k}}});
        EXPECT_EQ(f.probe->seen.size(), seen + 2) << "pressed and released on it";
        f.driver.tap(Json{{"screen", {px + 1.1f * k, py}}});
        EXPECT_EQ(f.probe->seen.size(), seen + 2) << "just beside it";
        const Json target = f.driver.find("Target");
        EXPECT_NEAR(target["screen"][0].get<double>(), px, 0.5);
        EXPECT_NEAR(target["screen"][1].get<double>(), py, 0.5);
        f.driver.tap(Json::array({2.5, 1.5}));
        EXPECT_EQ(f.probe->seen.size(), seen + 4) << "a world place converts the same way";
    }
}

TEST(ScreenShape, ResizeRefusesSizesThatAreNoScreen) {
    Fixture f;
    for (const char* bad :
         {R"({"cmd":"resize"})", R"({"cmd":"resize","size":[0,720]})",
          R"({"cmd":"resize","size":[1280]})", R"({"cmd":"resize","size":"1280x720"})"}) {
        const Json answer = f.run(bad);
        EXPECT_FALSE(answer["ok"].get<bool>()) << bad;
        EXPECT_NE(answer["error"].get<std::string>().find("size"), std::string::npos) << bad;
    }
    EXPECT_EQ(f.driver.state()["screen"], (Json{1280, 720}));
}

}  // namespace screen_shape_test
