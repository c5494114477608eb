#include "scenes/pouring/PouringPlayer.h"

#include <cmath>
#include <string>

#include "flow/autoplay/ScenePlayer.h"
#include "scenes/pouring/PouringScript.h"

namespace scenes {
namespace {

using flow::autoplay::Json;

/// The tin filled next ("#Cake Tin (1)"), or empty when none is left.
std::string firstTin(flow::autoplay::PlayContext& play) {
    const Json pan = play.value("pouringScript.pan");
    return pan.is_array() && !pan.empty() ? flow::autoplay::objectPath(pan[0]) : "";
}

/// The bowl may be picked up: the tin has slid in and nothing else runs.
bool readyToPour(flow::autoplay::PlayContext& play, const std::string& tin) {
    if (play.value("pouringScript.stop") != false)
        return false;
    const Json at = play.value(tin + ".position");
    return at.is_array() && std::abs(at[0].get<float>() - pouringScript::kFillPlace.x) < 1e-3f &&
           std::abs(at[1].get<float>() - pouringScript::kFillPlace.y) < 1e-3f;
}

}  // namespace

bool playPouring(flow::autoplay::PlayContext& play) {
    for (std::string tin = firstTin(play); !tin.empty(); tin = firstTin(play)) {
        if (!play.stepUntil([&] { return readyToPour(play, tin); }, 15))
            return play.fail(tin + " never came into place");
        if (!play.drag("#Mixing Bowl (1)", tin, 30))
            return false;
        // The whole pour: lift, tilt, fill, tilt back, return, the tin leaves.
        if (!play.stepUntil([&] { return firstTin(play) != tin; }, 20))
            return play.fail(tin + " was not filled");
    }
    return play.pressNextButton(7);
}

}  // namespace scenes
