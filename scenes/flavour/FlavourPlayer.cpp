#include "scenes/flavour/FlavourPlayer.h"

#include <string>

#include "engine/core/Random.h"
#include "flow/autoplay/ScenePlayer.h"

namespace scenes {

bool playFlavourSelection(flow::autoplay::PlayContext& play) {
    // A different flavour each round; the run's seed keeps it repeatable.
    const int flavour = engine::Random::range(0, 4);
    if (!play.click("#Bottle (" + std::to_string(flavour) + ")"))
        return false;
    if (!play.waitFor("FlavourSelection.choice", flavour, 2))
        return false;
    // The celebration: its effect, and the cheer half a second later.
    if (!play.waitSeconds(0.8))
        return false;
    return play.pressNextButton(5);
}

}  // namespace scenes
