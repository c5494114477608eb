// A world sprite drawn in part: the fill crops texture and quad alike from
// the chosen edge, in the sprite's own space, and the drawn bounds follow.
#include <gtest/gtest.h>

#include "engine/platform/ArtScale.h"
#include "engine/tween/Tween.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/TestEngine.h"

namespace sprite_fill_test {
namespace {

using engine::FillFrom;

class SpriteFill : public render_test::RenderFixture {
  protected:
    // A 4 x 4 world-unit red square in the middle (72 pixels on this screen).
    engine::SpriteRenderer& square() {
        engine::GameObject& o = sprite("test/red", {0, 0, 0});
        o.localScale = {4, 4, 1};
        return *o.get<engine::SpriteRenderer>();
    }
    // The match is exact, so a pixel blended at an edge counts as not red; the probes at 1.5 units
    // keep well clear of the cut edges.
    bool red(float x, float y) const { return at(x, y) == render_test::kRed; }
};

TEST_F(SpriteFill, OnlyThePartKeptFromTheFillEdgeIsDrawnAndBounded) {
    struct Case {
        const char* what;
        FillFrom from;
        float fill, turn;
        bool flipY;
        bool top, bottom, left, right;  // shown 1.5 units from the centre
        engine::Rect bounds;
    };
    // A fill of 0.25 keeps 1 of the 4 units: from the bottom that is y -2 to -1, which holds the
    // probe at -1.5 and misses the side probes at y 0. A fill of 0.4 from the left keeps x -2 to
    // -0.4 and misses the probes at x 0. Turning the object moves the kept edge with it, while
    // flipY does not. An empty fill leaves bounds of no width on the edge it grows from.
    const Case cases[] = {
        {"rising from the bottom",
         FillFrom::Bottom,
         0.25f,
         0,
         false,
         false,
         true,
         false,
         false,
         {-2, -2, 2, -1}},
        {"left at the top",
         FillFrom::Top,
         0.25f,
         0,
         false,
         true,
         false,
         false,
         false,
         {-2, 1, 2, 2}},
        {"spread from the left",
         FillFrom::Left,
         0.4f,
         0,
         false,
         false,
         false,
         true,
         false,
         {-2, -2, -0.4f, 2}},
        {"spread from the right",
         FillFrom::Right,
         0.4f,
         0,
         false,
         false,
         false,
         false,
         true,
         {0.4f, -2, 2, 2}},
        // Turned a quarter anticlockwise, the sprite's bottom faces right.
        {"turned with its object",
         FillFrom::Bottom,
         0.4f,
         90,
         false,
         false,
         false,
         false,
         true,
         {0.4f, -2, 2, 2}},
        {"flipped upside down",
         FillFrom::Bottom,
         0.25f,
         0,
         true,
         false,
         true,
         false,
         false,
         {-2, -2, 2, -1}},
        {"whole", FillFrom::Bottom, 1, 0, false, true, true, true, true, {-2, -2, 2, 2}},
        {"empty", FillFrom::Left, 0, 0, false, false, false, false, false, {-2, -2, -2, 2}},
    };
    for (const Case& c : cases) {
        // Without this the square of the case before would show where this one is cut away.
        world.clear();
        engine::SpriteRenderer& r = square();
        r.object().localRotation = c.turn;
        r.fillFrom = c.from;
        r.flipY = c.flipY;
        r.setFill(c.fill);
        draw();
        EXPECT_EQ(red(0, 1.5f), c.top) << c.what;
        EXPECT_EQ(red(0, -1.5f), c.bottom) << c.what;
        EXPECT_EQ(red(-1.5f, 0), c.left) << c.what;
        EXPECT_EQ(red(1.5f, 0), c.right) << c.what;
        EXPECT_EQ(at(0, 2.6f), render_test::kBackgroundRgb) << c.what << ": outside the square";
        // 0.4 of 108 columns is 43.2, and 43 or 44 whole columns put the left fill's edge at
        // -0.407 or -0.370, both within 0.04 of -0.4.
        const engine::Rect b = r.bounds();  // to a texture row: 4/108 of a unit
        EXPECT_NEAR(b.minX, c.bounds.minX, 0.04f) << c.what;
        EXPECT_NEAR(b.minY, c.bounds.minY, 0.04f) << c.what;
        EXPECT_NEAR(b.maxX, c.bounds.maxX, 0.04f) << c.what;
        EXPECT_NEAR(b.maxY, c.bounds.maxY, 0.04f) << c.what;
    }
}

TEST_F(SpriteFill, TheTextureIsCutToWholeRowsSoTheShownPartIsNeverStretched) {
    engine::SpriteRenderer& r = square();
    static_assert(engine::kArtPixelsPerUnit == 108, "the rows below are counted at 108");
    r.setFill(0.3333f);  // 35.9964 of 108 rows
    // The part is measured before the object's scale: srcY counts rows from the top, so the bottom
    // 36 start at row 72, and the height is a third of 1 unit, not of 4.
    const engine::FilledPart part = r.filledPart(*r.sprite);
    EXPECT_EQ(part.srcH, 36);
    EXPECT_EQ(part.srcY, 108 - 36) << "the bottom rows of the texture";
    EXPECT_FLOAT_EQ(part.fraction, 36.0f / 108.0f);
    EXPECT_FLOAT_EQ(part.size.y, 1.0f * 36.0f / 108.0f) << "the quad matches the rows";
    r.setFill(7);
    EXPECT_EQ(r.fill, 1) << "held within 0..1";
    r.setFill(-1);
    EXPECT_EQ(r.fill, 0);
}

}  // namespace

TEST(SpriteFillTween, AFillTweenRunsTheShareToItsTargetAndScenesReadTheFill) {
    testing_support::TestEngine t;
    t.loadScene(nlohmann::json::parse(R"({
      "name": "Fill",
      "objects": [
        {"name": "Batter", "sprite": {"image": "outfits/hat_1", "fill": 0.2, "fillFrom": "top"}},
        {"name": "Whole", "sprite": "outfits/hat_1"}
      ]})"));
    engine::GameObject* batter = t->world().findByName("Batter");
    ASSERT_NE(batter, nullptr);
    auto* r = batter->get<engine::SpriteRenderer>();
    EXPECT_FLOAT_EQ(r->fill, 0.2f);
    EXPECT_EQ(r->fillFrom, FillFrom::Top);
    // A sprite given only as an image name has no fill of its own and is shown whole.
    EXPECT_FLOAT_EQ(t->world().findByName("Whole")->get<engine::SpriteRenderer>()->fill, 1);
    bool done = false;
    // From 0.2 to 1 in one second, linear: after 30 steps the share is 0.2 + 0.8 * 0.5 = 0.6. One
    // step moves it by about 0.013, so the tolerance allows two steps.
    engine::tween::fillSprite(*batter, 1, 1).ease(engine::Ease::Linear).then([&] { done = true; });
    t.step(30);
    EXPECT_NEAR(r->fill, 0.6f, 0.03f) << "half way";
    EXPECT_FALSE(done);
    // One step more than the 60 that fill the second, so rounding in the summed time does not
    // leave the tween just short.
    t.step(31);
    EXPECT_FLOAT_EQ(r->fill, 1);
    EXPECT_TRUE(done);
}

}  // namespace sprite_fill_test
