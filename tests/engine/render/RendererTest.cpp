/*
 * Checks the renderer by reading back the colours of single pixels in real drawn frames. Each test
 * places coloured squares, lines or overlays through RenderFixture, and draw() renders them and
 * loads a screenshot into the fixture's shot. After that at() sends a world point through the
 * camera to a pixel of that shot, while pixel() takes screen coordinates directly. The shot is a
 * snapshot, so a change to the world, an animator or the overlays shows only after another draw().
 * Probe points sit a little inside or outside an expected edge, which makes position, size and
 * order visible as plain colours.
 */
#include <gtest/gtest.h>

#include "engine/render/AnimationClip.h"
#include "engine/render/Animator.h"
#include "engine/render/LineRenderer.h"
#include "tests/engine/render/RenderFixture.h"

namespace render_test {
namespace {

using engine::Vec3;

// One pair of overlapping squares and the colour expected where they meet. Red is always created
// first, so a full tie in layer and order must end in blue.
struct SortCase {
    const char* what;
    const char* redLayer;
    int redOrder;
    const char* blueLayer;
    int blueOrder;
    Rgb seen;
};

// Joins the fixture's headless renderer with the parameter interface, so SetUp opens a fresh
// screen for each SortCase.
class Sorting : public RenderFixture, public ::testing::WithParamInterface<SortCase> {};

TEST_P(Sorting, TheFrontSpriteCoversTheOtherAtTheSameSpot) {
    const SortCase& c = GetParam();
    sprite("test/red", {0, 0, 0}, c.redLayer, c.redOrder);
    sprite("test/blue", {0, 0, 0}, c.blueLayer, c.blueOrder);  // later in scene order
    draw();
    EXPECT_EQ(at(0, 0), c.seen) << c.what;
}

// Layers rank by their place in the list the fixture's SetUp registers, from back to front.
// Background at order 99 therefore still loses to Default_Layer at -3, since order counts only
// within one layer.
INSTANTIATE_TEST_SUITE_P(
    LayerThenOrderThenScene, Sorting,
    ::testing::Values(SortCase{"a higher layer wins over a higher order", "Effects_Layer", 0,
                               "Default", 50, kRed},
                      SortCase{"the same layer: the higher order is in front", "Default", 5,
                               "Default", 2, kRed},
                      SortCase{"orders swapped", "Default", 2, "Default", 5, kBlue},
                      SortCase{"a lower layer loses whatever its order", "Background", 99,
                               "Default_Layer", -3, kBlue},
                      SortCase{"all equal: the later object in scene order is in front", "Default",
                               1, "Default", 1, kBlue}));

TEST_F(RenderFixture, AScreenshotShowsTheSpritesWhereTheyAreAndNothingElse) {
    sprite("test/red", {3, 1, 0});
    sprite("test/blue", {-4, -2, 0});
    draw();
    EXPECT_EQ(shot->w, kW);
    EXPECT_EQ(shot->h, kH);
    EXPECT_EQ(at(3, 1), kRed);
    EXPECT_EQ(at(-4, -2), kBlue);
    EXPECT_EQ(at(0, 0), kBackgroundRgb);
    // This point takes its x from red and its y from blue, so it stays background only if neither
    // square is stretched or misplaced along an axis.
    EXPECT_EQ(at(3, -2), kBackgroundRgb);
    // A 1 x 1 unit square is 18 pixels across here: its edge is where it ends.
    EXPECT_EQ(at(3.4f, 1), kRed);
    // The square is centred at 3, so its right edge lies at 3.5: the probe at 3.4 is inside and
    // this one is outside.
    EXPECT_EQ(at(3.6f, 1), kBackgroundRgb);
}

TEST_F(RenderFixture, HiddenDisabledAndTemplateObjectsAreNotDrawn) {
    sprite("test/red", {-4, 0, 0}).setActive(false);
    sprite("test/red", {0, 0, 0}).get<engine::SpriteRenderer>()->enabled = false;
    sprite("test/red", {4, 0, 0}).isTemplate = true;
    engine::GameObject& parent = world.create("Parent");
    sprite("test/blue", {0, 2, 0}, "Default", 0, &parent);
    // Only the parent is switched off. The child's own flag is untouched, so its absence at (0, 2)
    // shows that an inactive parent hides what hangs below it.
    parent.setActive(false);
    draw();
    for (float x : {-4.0f, 0.0f, 4.0f})
        EXPECT_EQ(at(x, 0), kBackgroundRgb) << x;
    EXPECT_EQ(at(0, 2), kBackgroundRgb);
}

TEST_F(RenderFixture, TintScaleRotationAndParentsShapeTheDrawing) {
    engine::GameObject& parent = world.create("Parent");
    parent.localPosition = {2, 0, 0};
    // The child inherits the stretch: centred at x = 2 and three units wide, it spans 0.5 to 3.5,
    // hence the probes at 3.3 and 3.7.
    parent.localScale = {3, 1, 1};
    engine::GameObject& child = sprite("test/red", {0, 1, 0}, "Default", 0, &parent);
    child.get<engine::SpriteRenderer>()->color = {0, 0, 1, 1};  // red tinted blue: black
    engine::GameObject& turned = sprite("test/blue", {-4, 0, 0});
    // Turned by 45 degrees, the 2 x 2 square reaches about 1.41 from its centre along the axes, so
    // 1.3 above is covered. The point (0.9, 0.9) would lie inside the unturned square but falls
    // outside the diamond, because 0.9 + 0.9 exceeds 1.41.
    turned.localRotation = 45;
    turned.localScale = {2, 2, 1};
    draw();
    EXPECT_EQ(at(2, 1), kBlack);  // red tinted blue
    EXPECT_EQ(at(3.3f, 1), kBlack) << "stretched three times by the parent";
    EXPECT_EQ(at(3.7f, 1), kBackgroundRgb);
    EXPECT_EQ(at(-4, 1.3f), kBlue) << "a diamond reaches up along its diagonal";
    EXPECT_EQ(at(-4 + 0.9f, 0.9f), kBackgroundRgb) << "but not at its unturned corner";
}

TEST_F(RenderFixture, EveryScreenShapeShowsTheSafeAreaWholeAndMoreOfTheWorldAroundIt) {
    struct Case {
        int w, h;
        engine::Vec3 beyond;  ///< a world point outside the 16:9 safe area that this shape shows
    };
    // Wider than 16:9: more world at the sides; taller: more above and below.
    for (const Case& c :
         {Case{400, 180, {-9.6f, 0, 0}}, Case{320, 240, {0, 5.6f, 0}}, Case{320, 180, {0, 0, 0}}}) {
        // Must come before the sprites: it clears the world and replaces the renderer, assets and
        // camera, and sprite() takes its picture from the current assets.
        openScreen(c.w, c.h);
        sprite("test/red", {-8.39f, 4.5f, 0});  // inside the safe area's top-left corner
        sprite("test/blue", c.beyond);
        draw();
        const engine::ScreenRect safe = camera.safeArea();
        EXPECT_NEAR(safe.w / safe.h, 16.0f / 9.0f, 0.02f) << c.w << "x" << c.h;
        EXPECT_TRUE(safe.w == static_cast<float>(c.w) || safe.h == static_cast<float>(c.h))
            << "the safe area is as large as the screen allows";
        EXPECT_EQ(pixel(static_cast<int>(safe.x) + 2, static_cast<int>(safe.y) + 2), kRed)
            << c.w << "x" << c.h << ": the safe area's corner is on screen";
        // Only the 16:9 case has its safe area starting at the screen's corner, so red shows
        // there. At 400 x 180 the safe area is 320 wide and starts at x = 40; at 320 x 240 it is
        // 180 high and starts at y = 30.
        EXPECT_EQ(pixel(1, 1), c.w * 9 == c.h * 16 ? kRed : kBackgroundRgb)
            << c.w << "x" << c.h << ": no bars, the scene's background reaches the corner";
        EXPECT_EQ(at(c.beyond.x, c.beyond.y), kBlue) << c.w << "x" << c.h;
        const engine::Rect seen = camera.visibleWorld();
        EXPECT_TRUE(seen.contains(camera.safeWorld().center())) << c.w << "x" << c.h;
        EXPECT_NEAR((seen.maxX - seen.minX) / (seen.maxY - seen.minY),
                    static_cast<float>(c.w) / static_cast<float>(c.h), 0.01f);
    }
}

// Builds a clip with a single key at time 0 on each track, so it holds one pose and a test need
// not step time to reach it.
engine::AnimationClip heldClip(engine::Vec2 offset, float tilt, engine::Vec2 scale) {
    engine::AnimationClip clip;
    clip.duration = 1;
    clip.offset = {{0, offset}};
    clip.tilt = {{0, tilt}};
    clip.scale = {{0, scale}};
    return clip;
}

TEST_F(RenderFixture, AnAnimatorMovesTheDrawingButNotTheTransform) {
    const engine::AnimationClip lift = heldClip({0, 2}, 0, {1, 1});
    engine::GameObject& o = sprite("test/red", {0, 0, 0});
    auto& anim = o.add<engine::Animator>();
    // The animator is given the clip's address, so the clip has to stay alive while frames are
    // drawn with it.
    anim.states["Lift"] = &lift;
    anim.play("Lift");
    draw();
    EXPECT_EQ(at(0, 2), kRed);
    EXPECT_EQ(at(0, 0), kBackgroundRgb);
    EXPECT_EQ(o.position(), (Vec3{0, 0, 0}));
    const engine::Rect b = o.get<engine::SpriteRenderer>()->bounds();
    EXPECT_NEAR(b.center().y, 2, 1e-4) << "bounds follow the drawing, so touches do too";

    anim.enabled = false;
    draw();
    EXPECT_EQ(at(0, 0), kRed) << "switched off, the object is drawn at rest";
}

TEST_F(RenderFixture, ACartsAnimatorTurnsTheWheelsItDrivesAboutTheirOwnPivots) {
    // Wide thin bars stand in for wheels, so a quarter turn is easy to see.
    writeSquare(temp.root() / "art/test/bar.png", 256, 32, 0xffff0000u);
    const engine::AnimationClip quarter = heldClip({0, 0}, 90, {1, 1});
    engine::GameObject& cart = sprite("test/blue", {0, 0, 0});
    engine::GameObject& front = sprite("test/bar", {4, 0, 0}, "Default", 1, &cart);
    engine::GameObject& back = sprite("test/bar", {-4, 0, 0}, "Default", 1, &cart);
    // sprite() names an object after its picture, so both wheels need names of their own to match
    // the entries in drives.
    front.name = "FrontWheel";
    back.name = "BackWheel";
    auto& anim = cart.add<engine::Animator>();
    anim.states["wheelAnimation"] = &quarter;
    anim.drives = {"BackWheel", "FrontWheel"};
    anim.play("wheelAnimation");
    draw();
    EXPECT_EQ(at(0, 0), kBlue) << "the cart itself is not turned";
    EXPECT_EQ(at(0.45f, 0.45f), kBlue);
    for (float x : {-4.0f, 4.0f}) {
        EXPECT_EQ(at(x, 0.8f), kRed) << "wheel at " << x << " stands upright";
        EXPECT_EQ(at(x + 0.8f, 0), kBackgroundRgb) << "wheel at " << x;
    }
    anim.enabled = false;
    draw();
    for (float x : {-4.0f, 4.0f})
        EXPECT_EQ(at(x + 0.8f, 0), kRed) << "at rest again: wheel at " << x;
}

TEST_F(RenderFixture, LinesAreDrawnThroughTheirPointsOnTheirLayer) {
    sprite("test/blue", {0, 0, 0}, "Default", 0);
    engine::GameObject& o = world.create("Rope");
    auto& line = o.add<engine::LineRenderer>();
    // The rope runs right along y = 0, then turns up at the origin. With 0.15 of width on either
    // side, (0.4, 0.4) misses both stretches and still shows the blue square beneath.
    line.points = {{-6, 0, 0}, {0, 0, 0}, {0, 3, 0}};
    line.width = 0.3f;
    line.color = {1, 0, 0, 1};
    line.sortingLayer = "Character_Layer";
    draw();
    EXPECT_EQ(at(-3, 0), kRed);
    EXPECT_EQ(at(0, 0), kRed) << "over the sprite: a higher layer";
    EXPECT_EQ(at(0, 2), kRed);
    EXPECT_EQ(at(-3, 0.5f), kBackgroundRgb);
    EXPECT_EQ(at(0.4f, 0.4f), kBlue);
}

TEST_F(RenderFixture, OverlaysCoverEverythingTheLowerDepthInFront) {
    sprite("test/red", {0, 0, 0}, "Effects_Layer", 100);
    renderer->overlay(assets->sprite("test/red"), {1, 1, 1, 1}, -1000);
    renderer->overlay(nullptr, {0, 0, 1, 1}, 0);  // plain colour, behind the other
    draw();
    EXPECT_EQ(pixel(kW / 2, kH / 2), kRed);
    renderer->clearOverlays();
    renderer->overlay(nullptr, {0, 0, 1, 0.5f}, 5);
    draw();
    // Away from the red sprite, only the green background lies under the overlay. Half opacity
    // leaves about 255 x 0.5 = 127.5 of each colour, and the tolerance of 3 absorbs rounding.
    const Rgb half = at(5, 3);  // half blue over green
    EXPECT_NEAR(half.g, 128, 3);
    EXPECT_NEAR(half.b, 128, 3);
}

// SetUp has opened the renderer but draw() is never called, so there is no frame to save; the call
// must return false and fill in the error text.
TEST_F(RenderFixture, AScreenshotBeforeAnyFrameIsRefused) {
    int w = 0, h = 0;
    std::string error;
    EXPECT_FALSE(renderer->screenshot((temp.root() / "none.png").string(), w, h, &error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace render_test
