/*
 * Draws canvas elements through the real renderer and checks the pixels read back. Each test
 * builds its objects in the fixture's world, draws, then probes points or counts coloured pixels.
 * The canvas is 1080 units high on a screen of 180 pixels, so 6 units make a pixel and sizes below
 * divide by 6. Besides what is seen, the text test follows the renderer's count of cached texts,
 * which carries over from frame to frame, so the order of its draws matters.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/engine/render/RenderFixture.h"

namespace render_test {
namespace {

// Its probe points lie 25 pixels from the middle, one in each quarter of a panel that reaches 45
// pixels out, so a fill edge through the centre passes well clear of them.
class UiDrawing : public RenderFixture {
  protected:
    // A 540 x 540 canvas-unit panel in the middle: 90 x 90 pixels on a 180 pixel high screen.
    engine::Image& panel(const char* picture, engine::Vec2 at = {0, 0}) {
        engine::GameObject& o = world.create("Panel");
        o.localPosition = {at.x, at.y, 0};
        o.add<engine::RectTransform>().size = {540, 540};
        auto& img = o.add<engine::Image>();
        // Without a picture the image is a plain rectangle in its colour.
        img.sprite = picture ? assets->sprite(picture) : nullptr;
        return img;
    }
    // Panel corners and centre in screen pixels, 20 pixels in from its edges.
    static constexpr int kLeft = 160 - 25, kRight = 160 + 25, kTop = 90 - 25, kBottom = 90 + 25;
};

TEST_F(UiDrawing, FilledImagesShowOnlyTheirFilledPart) {
    struct Case {
        const char* what;
        engine::FillMethod method;
        float fill;
        bool topLeft, topRight, bottomLeft, bottomRight;
    };
    // Horizontal fills from the left, vertical from the bottom. Radial starts at twelve o'clock
    // and runs clockwise: 0.25 shows only the top right quarter, 0.75 all but the top left. With
    // no fill method the amount is ignored, so 0.3 still shows the whole panel.
    const Case cases[] = {
        {"whole", engine::FillMethod::None, 0.3f, true, true, true, true},
        {"left half", engine::FillMethod::Horizontal, 0.5f, true, false, true, false},
        {"bottom half", engine::FillMethod::Vertical, 0.5f, false, false, true, true},
        {"a quarter of a clock", engine::FillMethod::Radial, 0.25f, false, true, false, false},
        {"three quarters of a clock", engine::FillMethod::Radial, 0.75f, false, true, true, true},
        {"empty", engine::FillMethod::Horizontal, 0.0f, false, false, false, false},
        {"full clock", engine::FillMethod::Radial, 1.0f, true, true, true, true},
    };
    // Off the centre by a fraction of a pixel too: the fill's corners then fall between pixels.
    for (const engine::Vec2 offset : {engine::Vec2{0, 0}, engine::Vec2{13.3f, -7.1f}})
        for (const Case& c : cases) {
            world.clear();
            auto& img = panel("test/red", offset);
            img.fillMethod = c.method;
            img.fillAmount = c.fill;
            draw();
            auto shows = [&](int x, int y) { return pixel(x, y) == kRed; };
            EXPECT_EQ(shows(kLeft, kTop), c.topLeft) << c.what;
            EXPECT_EQ(shows(kRight, kTop), c.topRight) << c.what;
            EXPECT_EQ(shows(kLeft, kBottom), c.bottomLeft) << c.what;
            EXPECT_EQ(shows(kRight, kBottom), c.bottomRight) << c.what;
            EXPECT_EQ(pixel(160 - 60, 90), kBackgroundRgb) << c.what << ": outside the panel";
        }
}

TEST_F(UiDrawing, TheCanvasIsOverTheWorldAndImagesStackInSceneOrder) {
    sprite("test/blue", {0, 0, 0}, "Effects_Layer", 1000);
    panel("test/red");
    // Moved by 270 units, or 45 pixels, it covers columns 160 to 250: the probe at 185 falls on
    // it, the one at 135 does not.
    panel(nullptr, {270, 0}).color = {0, 0, 1,
                                      1};  // a plain rectangle over the red one's right half
    draw();
    EXPECT_EQ(pixel(kLeft, 90), kRed);
    EXPECT_EQ(pixel(kRight, 90), kBlue);
}

TEST_F(UiDrawing, TextIsDrawnInItsColourAndRenderedOnlyWhenItChanges) {
    engine::GameObject& o = world.create("Label");
    o.add<engine::RectTransform>().size = {1000, 300};
    auto& text = o.add<engine::Text>();
    text.text = "Hello";
    text.fontSize = 240;  // 40 pixels
    text.color = {1, 0, 0, 1};
    draw();
    // Where each stroke falls depends on the font, so pure red pixels are counted over the label's
    // area instead of probing single points.
    int red = 0;
    for (int y = 60; y < 120; ++y)
        for (int x = 100; x < 220; ++x)
            red += pixel(x, y) == kRed;
    EXPECT_GT(red, 100) << "the letters show in red";
    EXPECT_EQ(pixel(20, 20), kBackgroundRgb);
    EXPECT_EQ(renderer->cachedTexts(), 1u);

    for (float alpha : {0.9f, 0.5f, 1.0f}) {  // a fade redraws, but renders nothing anew
        text.color.a = alpha;
        draw();
    }
    // Scaling the object also reuses the rendered text; only new content makes another.
    o.localScale = {1.2f, 1.2f, 1};
    draw();
    EXPECT_EQ(renderer->cachedTexts(), 1u);

    // The old text is still held right after the change, so for now there are two.
    text.text = "Hello!";
    draw();
    EXPECT_EQ(renderer->cachedTexts(), 2u);
    for (int i = 0; i < 200; ++i)
        renderer->drawFrame(world, camera, *assets);
    EXPECT_EQ(renderer->cachedTexts(), 1u) << "the old text is let go once unused";
}

TEST_F(UiDrawing, TextAlignsInsideItsBox) {
    struct Case {
        engine::TextAlign align;
        int inkFrom, inkTo;  // the pixel columns the letters must stay within
    };
    for (const Case& c :
         {Case{engine::TextAlign::Left, 70, 160}, Case{engine::TextAlign::Right, 160, 250}}) {
        world.clear();
        engine::GameObject& o = world.create("Label");
        o.add<engine::RectTransform>().size = {1080, 300};  // 180 pixels: columns 70..250
        auto& text = o.add<engine::Text>();
        text.text = "ab";
        text.fontSize = 180;
        text.color = {1, 0, 0, 1};
        text.align = c.align;
        draw();
        int inside = 0, outside = 0;
        // Any pixel that is not background counts, blended letter edges too, so one stray column
        // outside the half fails. The 30 pixel letters fit in a half of 90, and the lower limit on
        // the inside count keeps an empty frame from passing.
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if (pixel(x, y) != kBackgroundRgb)
                    ++(x >= c.inkFrom && x <= c.inkTo ? inside : outside);
        EXPECT_GT(inside, 50);
        EXPECT_EQ(outside, 0);
    }
}

}  // namespace
}  // namespace render_test
