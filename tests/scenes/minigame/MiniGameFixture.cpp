#include "tests/scenes/minigame/MiniGameFixture.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/platform/Settings.h"
#include "engine/scene/World.h"
#include "flow/GameManager.h"
#include "flow/LoadingScene.h"
#include "frontend/RateUsScript.h"
#include "scenes/minigame/MiniGameScript.h"
#include "scenes/minigame/Sling.h"
#include "scenes/minigame/TargetScript.h"

namespace minigame_test {

MiniGameFixture::MiniGameFixture(MiniGameOptions options)
    : t(testing_support::TestEngineOptions{.online = options.online}), driver(t.engine()) {
    flow::GameManager::resetFlags();
    flow::LoadingScene::resetPendingScene();
    frontend::RateUsScript::resetStatics();
    scenes::sling::stop = true;
    scenes::TargetScript::score = options.scoreFromEarlierVisit;
    if (options.rated)
        t->settings().setInt(frontend::RateUsScript::kRatedKey, 1);
    if (options.edit && !t.editCatalogScene(kScene, options.edit))
        return;
    t.loadCatalogScene(kScene);
    step(1);
}

engine::Vec2 MiniGameFixture::position(const std::string& name) {
    const Json p = object(name)["position"];
    return {p[0].get<float>(), p[1].get<float>()};
}

engine::GameObject& MiniGameFixture::obj(const std::string& name) {
    engine::GameObject* o = t->world().findByName(name);
    if (!o)
        ADD_FAILURE() << "no object " << name;
    return *o;
}

scenes::sling& MiniGameFixture::slingOf(const std::string& projectile) {
    return *obj(projectile).get<scenes::sling>();
}

bool MiniGameFixture::choosing() {
    const auto* g = obj("Main Camera").get<scenes::MiniGameScript>();
    return g && g->enabled && !g->stop && g->doOnce;
}

void MiniGameFixture::down(const Json& at) {
    const Json answer = driver.pointer("down", at);
    ASSERT_TRUE(answer["ok"].get<bool>()) << answer.dump();
}

void MiniGameFixture::moveTo(const Json& at) {
    const Json answer = driver.pointer("move", at);
    ASSERT_TRUE(answer["ok"].get<bool>()) << answer.dump();
}

void MiniGameFixture::moveHeld(engine::Vec2 to, int frames) {
    const engine::Vec2 from = t->camera().screenToWorld(t->input().pointerScreen()).xy();
    for (int i = 1; i <= frames; ++i) {
        const float k = static_cast<float>(i) / static_cast<float>(frames);
        moveTo(Json::array({from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k}));
    }
}

void MiniGameFixture::load(const std::string& projectile) {
    const Json answer = driver.drag("#" + projectile, "#Cradle", 20);
    ASSERT_TRUE(answer["ok"].get<bool>()) << answer.dump();
    step(40);  // the load move takes half a second
    ASSERT_FALSE(scenes::sling::stop) << projectile << " did not load";
}

void MiniGameFixture::pullTo(const std::string& projectile, engine::Vec2 to) {
    down("#" + projectile);
    moveHeld(to, 20);
}

void MiniGameFixture::shoot(const std::string& projectile, engine::Vec2 to) {
    load(projectile);
    pullTo(projectile, to);
    up();
    scenes::sling& s = slingOf(projectile);
    for (int i = 0; i < 600 && s.inFlight(); ++i)
        step(1);
    ASSERT_FALSE(s.inFlight()) << projectile << " was never counted";
}

engine::Vec2 MiniGameFixture::pullThatHits() {
    return {kHook.x - kMaxPull * std::cos(0.5236f), kHook.y - kMaxPull * std::sin(0.5236f)};
}

void MiniGameFixture::waitChoosing(int maxFrames) {
    for (int i = 0; i < maxFrames && !choosing(); ++i)
        step(1);
    ASSERT_TRUE(choosing()) << "touches did not come back";
}

int MiniGameFixture::clips(const Json& events, const std::string& clip) {
    int n = 0;
    for (const Json& e : events)
        n += e["clip"] == clip;
    return n;
}

}  // namespace minigame_test
