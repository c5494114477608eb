#include "scenes/final/FinalPlayer.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/Random.h"
#include "flow/BackKey.h"
#include "flow/autoplay/ScenePlayer.h"

namespace scenes {
namespace {

/// Places on the cake's collider, as fractions of its width and height
/// from its bottom-left corner: round the skirt, where a child bites.
constexpr std::array<std::array<float, 2>, 10> kBites = {{{0.18f, 0.22f},
                                                          {0.82f, 0.3f},
                                                          {0.5f, 0.12f},
                                                          {0.3f, 0.55f},
                                                          {0.68f, 0.58f},
                                                          {0.1f, 0.08f},
                                                          {0.9f, 0.1f},
                                                          {0.42f, 0.35f},
                                                          {0.6f, 0.8f},
                                                          {0.4f, 0.7f}}};
constexpr int kMainMenuSceneNumber = 0;

}  // namespace

bool playFinal(flow::autoplay::PlayContext& play) {
    using flow::autoplay::Json;
    // A child may have left the "back to the menu?" question open: stay.
    if (flow::backkey::pausesTheScene() && (!play.click("#BackToMenuNo") || !play.waitSeconds(0.3)))
        return false;
    auto buttonsOut = [&] { return play.value("FinalScript.homeButton.active") == true; };
    const Json box = play.value("FinalScript.cake.bounds");
    const Json needed = play.value("FinalScript.numberOfTimesToEat");
    if (!box.is_array() || box.size() != 4)
        return play.fail("the cake has no collider to bite");
    const int bites = std::max(1, needed.is_number_integer() ? needed.get<int>() : 1);
    const float minX = box[0], minY = box[1], maxX = box[2], maxY = box[3];
    // Each round starts its bites somewhere else; the run's seed keeps it repeatable.
    const int first = engine::Random::range(0, static_cast<int>(kBites.size()));
    for (int i = 0; i < bites && !buttonsOut(); ++i) {
        const auto& at = kBites[static_cast<std::size_t>(first + i) % kBites.size()];
        if (!play.tap(Json::array({minX + at[0] * (maxX - minX), minY + at[1] * (maxY - minY)})))
            return false;
        // A munch takes a moment; a child does not bite faster.
        if (!play.waitSeconds(0.35))
            return false;
    }
    // The party plays before the picture is taken and home is pressed. (Home
    // or replay pressed before the player began leads out of the scene; the
    // context then ends every move here.)
    if (!play.stepUntil(buttonsOut, 5))
        return play.fail("the home button did not come after the bites");
    if (!play.waitSeconds(1.2))
        return false;
    return play.pressNextButton(kMainMenuSceneNumber);
}

}  // namespace scenes
