#include "tests/scenes/baking/BakingFixture.h"

#include <cmath>

#include <gtest/gtest.h>

#include "flow/GameManager.h"
#include "flow/LoadingScene.h"
#include "flow/RunState.h"

namespace baking_test {
namespace {

constexpr float kDegToRad = 0.017453292f;
constexpr float kGrip = 0.45f;  // inside the dial's collider
constexpr float kStep = 4;      // degrees a frame

}  // namespace

BakingFixture::BakingFixture(const std::function<void(Json&)>& edit) : driver(t.engine()) {
    flow::resetRunState();
    flow::GameManager::resetFlags();
    flow::LoadingScene::resetPendingScene();
    if (edit)
        t.editCatalogScene(kScene, edit);
}

void BakingFixture::enterScene(bool settle) {
    t.loadCatalogScene(kScene);
    if (settle)
        step(90);
}

int BakingFixture::dialTimers() {
    int n = 0;
    const Json dial = object("Dial");
    for (const Json& b : dial["behaviours"])
        n += b["class"] == "DialRotation";
    return n;
}

void BakingFixture::tap(const std::string& name) {
    const Json answer = driver.tap("#" + name);
    ASSERT_TRUE(answer["ok"].get<bool>()) << answer.dump();
}

void BakingFixture::tinIntoOven() {
    const Json answer = driver.drag("#" + firstTin(), "#Oven", 30);
    ASSERT_TRUE(answer["ok"].get<bool>()) << answer.dump();
    step(62);
}

void BakingFixture::turnDial(float degrees, bool release, float from) {
    const Json centre = object("Dial")["position"];
    const float cx = centre[0].get<float>(), cy = centre[1].get<float>();
    auto onArc = [&](float a) {
        return Json::array(
            {cx + kGrip * std::cos(a * kDegToRad), cy + kGrip * std::sin(a * kDegToRad)});
    };
    driver.pointer("down", onArc(from));
    const float dir = degrees < 0 ? -1.0f : 1.0f;
    const int frames = static_cast<int>(std::ceil(std::abs(degrees) / kStep));
    for (int i = 1; i <= frames; ++i) {
        const float turned = i == frames ? degrees : dir * kStep * static_cast<float>(i);
        driver.pointer("move", onArc(from - turned));
    }
    if (release)
        driver.pointer("up");
}

void BakingFixture::bakeOneTin(float dialDegrees) {
    if (field("doorOpened") == true)
        tap("Oven Closed");
    tinIntoOven();
    tap("Oven Open");
    step(1);
    turnDial(dialDegrees);
    step(kBakeFrames + 5);
    tap("Oven Closed");
    tap(firstTin());
    step(2 * 60 + 65);  // out, away, and the next tin in
}

int countSounds(const Json& events, const std::string& kind, const std::string& clip) {
    int n = 0;
    for (const Json& e : events)
        n += e["kind"] == kind && (clip.empty() || e["clip"] == clip);
    return n;
}

float cakeAlpha(BakingFixture& f, const std::string& tin, int child) {
    static const char* kChildren[] = {"Batter", "Half Baked", "Baked"};
    return f.object(tin + "/" + kChildren[child])["color"][3].get<float>();
}

}  // namespace baking_test
