/*
 * Drives the baking scene through pointer input and reads the outcome back as JSON. Construction
 * does not enter the scene, so enterScene comes before any other step. The small steps then build
 * on each other: door, tin, dial, bake and removal, which bakeOneTin chains with waits long enough
 * for each slide to end before the next touch.
 */
#include "tests/scenes/baking/BakingFixture.h"

#include <cmath>

#include <gtest/gtest.h>

#include "flow/autoplay/PathDrag.h"

namespace baking_test {
namespace {

constexpr float kGrip = 0.45f;  // inside the dial's collider
constexpr float kStep = 4;      // degrees a frame

}  // namespace

BakingFixture::BakingFixture(const std::function<void(Json&)>& edit,
                             const std::function<void()>& beforeLoad)
    : SceneFixture({.scene = kScene,
                    .controller = "BakingScript",
                    .edit = edit,
                    .beforeLoad = beforeLoad,
                    .enter = false}) {}

void BakingFixture::enterScene(bool settle) {
    if (settle)
        SceneFixture::enterScene();
    else
        t.loadCatalogScene(kScene);
}

int BakingFixture::dialTimers() {
    int n = 0;
    const Json dial = object("Dial");
    // Each comparison yields 0 or 1, so the sum is the number of matching behaviours.
    for (const Json& b : dial["behaviours"])
        n += b["class"] == "DialRotation";
    return n;
}

void BakingFixture::tinIntoOven() {
    drag("#" + firstTin(), "#Oven", 30);
    step(62);
}

void BakingFixture::turnDial(float degrees, bool release, float from) {
    const engine::Vec2 centre = position("Dial");
    // Clockwise lowers the angle about the centre.
    const int points = static_cast<int>(std::ceil(std::abs(degrees) / kStep)) + 1;
    dragAlong(flow::autoplay::arc(centre, kGrip, from, from - degrees, points), 1, release);
}

void BakingFixture::tap(const std::string& name) {
    SceneFixture::tap("#" + name);
}

void BakingFixture::bakeOneTin(float dialDegrees) {
    // Only a tin that finds the door shut needs this tap; later tins find it open from the
    // previous removal.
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
    // An empty clip matches every event of the kind.
    for (const Json& e : events)
        n += e["kind"] == kind && (clip.empty() || e["clip"] == clip);
    return n;
}

float cakeAlpha(BakingFixture& f, const std::string& tin, int child) {
    static const char* kChildren[] = {"Batter", "Half Baked", "Baked"};
    return f.object(tin + "/" + kChildren[child])["color"][3].get<float>();
}

}  // namespace baking_test
