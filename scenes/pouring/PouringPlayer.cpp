#include "scenes/pouring/PouringPlayer.h"

#include <string>

#include "flow/autoplay/ScenePlayer.h"

namespace scenes {

bool playPouring(flow::autoplay::PlayContext& play) {
    using flow::autoplay::Json;
    const Json tins = play.value("pouringScript.pan");
    if (!tins.is_array())
        return play.fail("pouringScript.pan is not a list");
    for (std::size_t left = tins.size(); left > 0; --left) {
        // The tin slides in; the bowl may be picked up once `stop` clears.
        if (!play.waitFor("pouringScript.stop", false, 5))
            return false;
        const Json tin = play.value("pouringScript.pan");
        if (!tin.is_array() || tin.empty() || !tin[0].is_string())
            return play.fail("no tin to pour into");
        if (!play.drag("#Mixing Bowl (1)", "#" + tin[0].get<std::string>(), 30))
            return false;
        // The whole pour: lift, tilt, fill, tilt back, return, the tin leaves.
        const std::size_t after = left - 1;
        if (!play.stepUntil([&] { return play.value("pouringScript.pan").size() == after; }, 20))
            return play.fail("the tin was not filled");
    }
    return play.pressNextButton(7);
}

}  // namespace scenes
