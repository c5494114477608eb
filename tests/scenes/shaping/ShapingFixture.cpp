/*
 * Plays the cake shaping scene through the held pointer and reads the controller's fields to learn
 * when a step is over. The long moves build on the short ones: a press or `takeKnifeTo` holds the
 * knife, `rubUntil` only moves it, and `up` lets go. `stackAll`, `cutAll`, `creamAll` and
 * `placeDoll` go in that order, as each starts from what the one before leaves.
 */
#include "tests/scenes/shaping/ShapingFixture.h"

#include <cmath>

#include <gtest/gtest.h>

#include "flow/RunState.h"

namespace shaping_test {

// The flavour is set in `beforeLoad` because building the test engine resets the run state; set
// any earlier, it would be lost.
ShapingFixture::ShapingFixture(ShapingOptions options)
    : SceneFixture(
          {.scene = kScene,
           .controller = kController,
           .edit = std::move(options.edit),
           .beforeLoad = [flavour = options.flavour] { flow::runState().flavourChoice = flavour; },
           .settleFrames = 1}) {}

void ShapingFixture::waitIdle(int maxFrames) {
    const Json answer = driver.until("CakeShapingScript.stop", false, maxFrames);
    ASSERT_TRUE(answer["ok"].get<bool>()) << answer.dump();
}

engine::Vec2 ShapingFixture::pointer() {
    return t->camera().screenToWorld(t->input().pointerScreen()).xy();
}

// The pointer carries the knife by its own position, so the present gap from blade to knife is
// added to the target: knife (2, 1), blade (1, 0) and target (5, 3) give (6, 4).
engine::Vec2 ShapingFixture::knifeOver(const std::string& target) {
    const engine::Vec2 knife = position("knife");
    const engine::Vec2 blade = position("Blade");
    const engine::Vec2 at = position(target);
    return {at.x + knife.x - blade.x, at.y + knife.y - blade.y};
}

void ShapingFixture::rub(engine::Vec2 centre, int frames) {
    rubUntil(
        centre, [] { return false; }, frames);
}

int ShapingFixture::rubUntil(engine::Vec2 centre, const std::function<bool()>& done,
                             int maxFrames) {
    // Strokes of 0.8 units each way, a few pixels a frame, never at rest.
    constexpr int kStroke = 16;
    // `done` is asked before each move, so the answer counts the moves made. A result of
    // `maxFrames` doesn't tell whether the last move was enough; callers read the flags
    // themselves.
    for (int i = 0; i < maxFrames; ++i) {
        if (done())
            return i;
        // A full cycle is 32 frames: `t` climbs from 0 to 1 at phase 16, then falls to 0.0625 at
        // phase 31, which is 0.1 units sideways a frame.
        const int phase = i % (2 * kStroke);
        const float t = phase < kStroke ? static_cast<float>(phase) / kStroke
                                        : 2.0f - static_cast<float>(phase) / kStroke;
        moveAt(
            {centre.x - 0.8f + 1.6f * t, centre.y + 0.1f * std::sin(0.5f * static_cast<float>(i))});
    }
    return maxFrames;
}

void ShapingFixture::stackAll() {
    for (int i = 1; i <= 3; ++i) {
        waitIdle();
        const std::string cake = "#Tin Cake (" + std::to_string(i) + ")";
        const Json answer = driver.drag(cake, "#Layer (" + std::to_string(i) + ")", 30);
        ASSERT_TRUE(answer["ok"].get<bool>()) << answer.dump();
    }
    waitIdle();
}

void ShapingFixture::takeKnifeTo(const std::string& target) {
    const engine::Vec2 over = knifeOver(target);
    down("#knife");
    moveHeld(over, 12);
}

void ShapingFixture::cutAll() {
    takeKnifeTo("Shaped Cake");
    const engine::Vec2 centre = knifeOver("Shaped Cake");
    rubUntil(centre, [this] { return !flag("createShape") || !flag("useKnife"); });
    up();
    ASSERT_FALSE(flag("useKnife"));
    waitIdle();
}

void ShapingFixture::dipHeldKnife() {
    moveHeld(knifeOver("Cream Bowl"), 15);
    up();
}

int ShapingFixture::creamAll() {
    int scoops = 0;
    down("#knife");
    dipHeldKnife();
    // The first dip comes before the loop, so each pass counts the scoop already on the blade.
    for (int tries = 0; tries < 4; ++tries) {
        ++scoops;
        waitIdle();
        EXPECT_TRUE(flag("putCream"));
        takeKnifeTo("Shaped Cake");
        rubUntil(knifeOver("Shaped Cake"), [this] { return !flag("putCream"); });
        // `putCream` clears both when the blade runs dry and when the cake is done; `createShape`
        // tells the two apart.
        if (flag("createShape")) {  // covered
            up();
            waitIdle();
            return scoops;
        }
        dipHeldKnife();  // dry: still in the hand
    }
    ADD_FAILURE() << "the cake was not covered";
    return scoops;
}

void ShapingFixture::placeDoll() {
    const Json answer = driver.drag("#doll", "#Cake Top", 30);
    ASSERT_TRUE(answer["ok"].get<bool>()) << answer.dump();
}

int ShapingFixture::count(const Json& events, const std::string& kind, const std::string& clip) {
    int n = 0;
    // An empty `clip` is tested first, so events are then counted without reading their clip.
    for (const Json& e : events)
        if (e["kind"] == kind && (clip.empty() || e["clip"] == clip))
            ++n;
    return n;
}

}  // namespace shaping_test
