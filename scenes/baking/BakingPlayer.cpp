#include "scenes/baking/BakingPlayer.h"

#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "flow/autoplay/PathDrag.h"
#include "flow/autoplay/ScenePlayer.h"

namespace scenes {
namespace {

using flow::autoplay::Json;

/// How far from the dial's centre the finger turns it (inside its collider).
constexpr float kGripRadius = 0.45f;
constexpr float kDegreesPerFrame = 4;

bool armed(flow::autoplay::PlayContext& play) {
    const Json dial = play.value("#Dial");
    if (!dial.is_object() || dial["colliderEnabled"] != true)
        return false;
    for (const Json& b : dial["behaviours"])
        if (b["class"] == "DialRotation")
            return true;
    return false;
}

std::string firstTin(flow::autoplay::PlayContext& play) {
    const Json pan = play.value("BakingScript.pan");
    return pan.is_array() && !pan.empty() ? flow::autoplay::objectPath(pan[0]) : "";
}

}  // namespace

bool turnDial(flow::autoplay::PlayContext& play, float degrees) {
    const Json at = play.value("#Dial.position");
    if (!at.is_array())
        return play.fail("no dial");
    const engine::Vec2 centre{at[0].get<float>(), at[1].get<float>()};
    // From the top of the dial, clockwise: the angle about the centre falls.
    const int points = static_cast<int>(degrees / kDegreesPerFrame) + 1;
    return play.dragAlong(flow::autoplay::arc(centre, kGripRadius, 90, 90 - degrees, points), 1);
}

bool playBaking(flow::autoplay::PlayContext& play) {
    // A different time for each bake: one mark, half a turn, all the way round.
    constexpr float kTurns[] = {80, 200, 400};
    int bakes = 0;
    auto flag = [&](const char* name) {
        return play.value(std::string("BakingScript.") + name) == true;
    };
    // Each round looks at where the cycle stands and does the step it asks
    // for, so the player also picks up a scene that someone else has begun.
    // Three bakes take about 75 s; a scene that cannot go on is given up well after.
    const double giveUpAt = play.engine().time().realTime + 150;
    while (play.engine().time().realTime < giveUpAt) {
        const Json next = play.value("#Next");
        if (next.is_object() && next["active"] == true)
            return play.pressNextButton(8);
        const std::string tin = firstTin(play);
        const bool stop = flag("stop");
        bool acted = true;
        if (stop || tin.empty())
            acted = false;
        else if (flag("doorOpened") || flag("doorOpened2"))
            acted = play.tap("#Oven Closed");
        else if (flag("putPan") && flag("panCooked"))
            acted = play.tap(tin);
        else if (flag("putPan"))
            acted = play.drag(tin, "#Oven", 30);
        else if (flag("doorclose"))
            acted = play.tap("#Oven Open");
        else if (armed(play))
            acted = turnDial(play, kTurns[bakes++ % 3]);
        else
            acted = false;
        if (!play.failure().empty())
            return false;
        // Nothing to do this moment: the oven hums, a tin slides, a door waits.
        if (!acted && !play.waitSeconds(0.25))
            return false;
        if (acted && !play.waitSeconds(0.1))
            return false;
    }
    return play.fail("the baking scene did not finish");
}

}  // namespace scenes
