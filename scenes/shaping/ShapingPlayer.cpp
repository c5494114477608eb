#include "scenes/shaping/ShapingPlayer.h"

#include <string>
#include <vector>

#include "flow/autoplay/PathDrag.h"
#include "flow/autoplay/ScenePlayer.h"

namespace scenes {
namespace {

using flow::autoplay::Json;
using flow::autoplay::PlayContext;

const std::string kScript = "CakeShapingScript.";

// A rub: strokes this far either side of the target, a few frames each way.
// Cutting needs 101 moving frames, every other frame of steady rubbing, so
// 40 strokes of 2 legs of 6 frames are plenty; rubbing on past the end does
// nothing.
constexpr float kReach = 0.8f;
constexpr int kStrokes = 40;
constexpr int kFramesPerLeg = 6;

bool flag(PlayContext& play, const std::string& name) {
    const Json v = play.value(kScript + name);
    return v.is_boolean() && v.get<bool>();
}

engine::Vec2 positionOf(PlayContext& play, const std::string& path) {
    const Json p = play.value(path + ".position");
    if (!p.is_array() || p.size() < 2)
        return {};
    return {p[0].get<float>(), p[1].get<float>()};
}

/// The object a field of the controller holds, as a place for the pointer.
std::string objectAt(PlayContext& play, const std::string& field) {
    // A single object reads as its description, a list's entry as its path.
    const Json o = play.value(kScript + field);
    if (o.is_object() && o.contains("id"))
        return "@" + std::to_string(o["id"].get<long long>());
    if (o.is_string()) {
        const std::string path = o.get<std::string>();
        return "#" + path.substr(path.rfind('/') + 1);
    }
    return "#" + field;  // names nothing: the driver says so
}

/// Where the knife must be held for its blade to lie over the target.
engine::Vec2 knifeOver(PlayContext& play, const std::string& target) {
    const engine::Vec2 knife = positionOf(play, kScript + "knife");
    const engine::Vec2 blade = positionOf(play, kScript + "blade");
    const engine::Vec2 t = positionOf(play, kScript + target);
    return {t.x + knife.x - blade.x, t.y + knife.y - blade.y};
}

/// The knife picked up, its blade rubbed over the target, then carried on to
/// `after` (when given) before letting go.
bool rubWithKnife(PlayContext& play, const std::string& target, const std::string& after = "") {
    const engine::Vec2 over = knifeOver(play, target);
    std::vector<engine::Vec2> path = {positionOf(play, kScript + "knife"), over};
    const std::vector<engine::Vec2> rub =
        flow::autoplay::strokes({over.x - kReach, over.y}, {over.x + kReach, over.y}, kStrokes);
    path.insert(path.end(), rub.begin(), rub.end());
    if (!after.empty())
        path.push_back(knifeOver(play, after));
    return play.dragAlong(path, kFramesPerLeg);
}

bool sceneDone(PlayContext& play) {
    const Json button = play.value(kScript + "button");
    return button.is_object() && button.value("active", false);
}

/// Waits until touches work again or the scene is done; false after 20 s.
bool waitForTouch(PlayContext& play) {
    if (play.stepUntil([&] { return !flag(play, "stop") || sceneDone(play); }, 20))
        return true;
    return play.failure().empty() ? play.fail("touches stayed blocked") : false;
}

/// The knife carried so that its blade dips into the bowl.
bool knifeIntoTheBowl(PlayContext& play) {
    const engine::Vec2 over = knifeOver(play, "creamBowl");
    return play.drag(objectAt(play, "knife"), Json::array({over.x, over.y}), 20);
}

/// One step of whatever phase the scene is in, as a child would take it.
bool takeTheNextStep(PlayContext& play) {
    const Json cakes = play.value(kScript + "panCake");
    if (cakes.is_array() && !cakes.empty())
        return play.drag(objectAt(play, "panCake[0]"), objectAt(play, "cakeOnTray[0]"), 30);
    if (flag(play, "useKnife")) {
        if (flag(play, "createShape"))
            return rubWithKnife(play, "cake");
        if (!flag(play, "putCream"))
            return knifeIntoTheBowl(play);
        // Over the cake, then into the bowl: it scoops again when the blade
        // ran dry and does nothing once the cake is covered.
        return rubWithKnife(play, "cake", "creamBowl");
    }
    return play.drag(objectAt(play, "doll"), objectAt(play, "cakeTop"), 30);
}

}  // namespace

bool playCakeShaping(PlayContext& play) {
    // Three cakes, a cut or two, a few scoops and rubs, the doll.
    constexpr int kMostSteps = 20;
    for (int i = 0; i < kMostSteps; ++i) {
        if (!waitForTouch(play))
            return false;
        if (sceneDone(play))
            return play.pressNextButton(9);
        if (!takeTheNextStep(play))
            return false;
    }
    return play.fail("the scene did not end");
}

}  // namespace scenes
