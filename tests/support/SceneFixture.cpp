/*
 * Turns driver commands into test moves: a helper sends its command, and `expectOk` makes a
 * refused answer a failure that lets the test go on. Construction starts the engine, then the
 * driver on top of it, then prepares and loads the scene. Reads go through the same driver, so
 * they see the scene as the last frame left it.
 */
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include "flow/autoplay/PathDrag.h"

namespace testing_support {

// The order matters: the engine's start resets the run state, `beforeLoad` then sets its values,
// and the edit must reach the catalog before the load reads it. If the edit fails, the scene stays
// unloaded and the failure is already recorded.
SceneFixture::SceneFixture(SceneOptions options)
    : t(TestEngineOptions{.online = options.online}),
      driver(t.engine()),
      options_(std::move(options)) {
    if (options_.beforeLoad)
        options_.beforeLoad();
    if (options_.edit && !t.editCatalogScene(options_.scene, options_.edit))
        return;
    if (options_.enter)
        enterScene();
}

void SceneFixture::enterScene() {
    t.loadCatalogScene(options_.scene);
    step(options_.settleFrames);
}

void SceneFixture::expectOk(const Json& answer) {
    // An answer with no `ok` at all counts as refused.
    EXPECT_TRUE(answer.value("ok", false)) << answer.dump();
}

void SceneFixture::set(const std::string& path, const Json& v) {
    expectOk(driver.set(path, v));
}

engine::Vec2 SceneFixture::position(const std::string& name) {
    const Json p = object(name)["position"];
    return {p[0].get<float>(), p[1].get<float>()};
}

SceneFixture::Json SceneFixture::where(const std::string& name) {
    const engine::Vec2 p = position(name);
    return Json::array({p.x, p.y});
}

void SceneFixture::until(const std::string& path, const Json& equals, int maxFrames) {
    expectOk(driver.until(path, equals, maxFrames));
}

void SceneFixture::down(const Json& at) {
    expectOk(driver.pointer("down", at));
}

void SceneFixture::moveTo(const Json& at) {
    expectOk(driver.pointer("move", at));
}

void SceneFixture::moveHeld(engine::Vec2 to, int frames) {
    // The start is read once, so the steps are even: from x 0 to 6 in 3 frames the pointer goes to
    // 2, 4 and 6. The last step has `k` equal to 1 and lands on the target; with 0 frames nothing
    // moves.
    const engine::Vec2 from = t->camera().screenToWorld(t->input().pointerScreen()).xy();
    for (int i = 1; i <= frames; ++i) {
        const float k = static_cast<float>(i) / static_cast<float>(frames);
        moveTo(Json::array({from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k}));
    }
}

void SceneFixture::tap(const Json& at) {
    expectOk(driver.tap(at));
}

void SceneFixture::click(const std::string& path) {
    expectOk(driver.click(path));
}

void SceneFixture::drag(const Json& from, const Json& to, int frames, bool release) {
    expectOk(driver.drag(from, to, frames, release));
}

void SceneFixture::dragAlong(const std::vector<engine::Vec2>& path, int framesPerLeg,
                             bool release) {
    expectOk(flow::autoplay::dragAlong(driver, path, framesPerLeg, release));
}

int SceneFixture::clips(const Json& events, const std::string& clip) {
    int n = 0;
    for (const Json& e : events)
        n += e["clip"] == clip;
    return n;
}

}  // namespace testing_support
