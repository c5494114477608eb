#include "scenes/shaping/ShapingPlayer.h"

#include <cmath>
#include <string>

#include "engine/automation/Driver.h"
#include "flow/autoplay/ScenePlayer.h"

namespace scenes {
namespace {

using flow::autoplay::Json;
using flow::autoplay::PlayContext;

const std::string kScript = "CakeShapingScript.";

struct Point {
    float x = 0, y = 0;
};

bool flag(PlayContext& play, const std::string& name) {
    const Json v = play.value(kScript + name);
    return v.is_boolean() && v.get<bool>();
}

Point positionOf(PlayContext& play, const std::string& path) {
    const Json p = play.value(path + ".position");
    if (!p.is_array() || p.size() < 2)
        return {};
    return {p[0].get<float>(), p[1].get<float>()};
}

/// Where the knife must be held for its blade to lie over the target.
Point knifeOver(PlayContext& play, const std::string& target) {
    const Point knife = positionOf(play, kScript + "knife");
    const Point blade = positionOf(play, kScript + "blade");
    const Point t = positionOf(play, target);
    return {t.x + knife.x - blade.x, t.y + knife.y - blade.y};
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

bool pointerTo(PlayContext& play, const char* action, const Json& at = nullptr) {
    const Json answer = play.driver().pointer(action, at);
    if (answer.value("ok", false))
        return true;
    return play.fail(answer.value("error", std::string("the driver refused the pointer")));
}

/// Carries what is held in a straight line to `to`, one step a frame.
bool glide(PlayContext& play, Point from, Point to, int frames) {
    for (int i = 1; i <= frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        if (!pointerTo(play, "move",
                       Json::array({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t})))
            return false;
    }
    return true;
}

/// Rubs the held knife back and forth around `centre` until `done`; false
/// when it does not happen within the frames a child would need.
template <class Done>
bool rub(PlayContext& play, Point centre, Done done) {
    constexpr float kReach = 1.1f;  // half the stroke
    constexpr int kStroke = 24;     // frames from one end to the other
    constexpr int kMaxFrames = 2400;
    for (int i = 0; i < kMaxFrames; ++i) {
        if (done())
            return true;
        // A triangle wave: the knife moves on every frame, also at the turns.
        const int phase = i % (2 * kStroke);
        const float t = phase < kStroke ? static_cast<float>(phase) / kStroke
                                        : 2.0f - static_cast<float>(phase) / kStroke;
        const float x = centre.x - kReach + 2 * kReach * t;
        const float y = centre.y + 0.15f * std::sin(static_cast<float>(i) * 0.3f);
        if (!pointerTo(play, "move", Json::array({x, y})))
            return false;
    }
    return play.fail("rubbing the knife did not finish");
}

bool waitForTouch(PlayContext& play) {
    return play.waitFor(kScript + "stop", false, 20);
}

bool stackTheCakes(PlayContext& play) {
    for (int tin = 0; tin < 8; ++tin) {
        if (!waitForTouch(play))
            return false;
        const Json left = play.value(kScript + "panCake");
        if (!left.is_array() || left.empty())
            return true;
        if (!play.drag(objectAt(play, "panCake[0]"), objectAt(play, "cakeOnTray[0]"), 30))
            return false;
        // Let the cake settle and the next tin come in.
        if (!play.step(5))
            return false;
    }
    return play.fail("the tins did not run out");
}

bool cut(PlayContext& play) {
    if (!play.waitFor(kScript + "useKnife", true, 20) || !waitForTouch(play))
        return false;
    const Point from = positionOf(play, kScript + "knife");
    const Point over = knifeOver(play, kScript + "cake");
    if (!pointerTo(play, "down", objectAt(play, "knife")) || !glide(play, from, over, 15))
        return false;
    const bool ok =
        rub(play, over, [&] { return !flag(play, "createShape") || !flag(play, "useKnife"); });
    return pointerTo(play, "up") && ok;
}

/// With the knife held, carries it so its blade dips into the bowl.
bool dipHeldKnife(PlayContext& play) {
    const Point from = positionOf(play, kScript + "knife");
    const Point over = knifeOver(play, kScript + "creamBowl");
    if (!glide(play, from, over, 20))
        return false;
    return pointerTo(play, "up");
}

bool scoop(PlayContext& play) {
    if (!play.waitFor(kScript + "useKnife", true, 20) || !waitForTouch(play))
        return false;
    return pointerTo(play, "down", objectAt(play, "knife")) && dipHeldKnife(play);
}

bool spread(PlayContext& play) {
    // The cream on the blade may run out first: then back to the bowl.
    for (int scoops = 0; scoops < 4; ++scoops) {
        if (!play.waitFor(kScript + "putCream", true, 20) || !waitForTouch(play))
            return false;
        const Point from = positionOf(play, kScript + "knife");
        const Point over = knifeOver(play, kScript + "cake");
        if (!pointerTo(play, "down", objectAt(play, "knife")) || !glide(play, from, over, 20))
            return false;
        if (!rub(play, over, [&] { return !flag(play, "putCream"); })) {
            pointerTo(play, "up");
            return false;
        }
        if (flag(play, "createShape"))  // covered
            return pointerTo(play, "up");
        if (!dipHeldKnife(play))  // dry: the knife is still in the hand
            return false;
    }
    return play.fail("the cake was not covered");
}

bool standTheDoll(PlayContext& play) {
    if (!play.waitFor(kScript + "useKnife", false, 20) || !waitForTouch(play))
        return false;
    return play.drag(objectAt(play, "doll"), objectAt(play, "cakeTop"), 30);
}

}  // namespace

bool playCakeShaping(PlayContext& play) {
    if (!stackTheCakes(play) || !cut(play) || !scoop(play) || !spread(play) || !standTheDoll(play))
        return false;
    // The doll's sparkle and the cheer.
    if (!play.waitSeconds(0.8))
        return false;
    return play.pressNextButton(9);
}

}  // namespace scenes
