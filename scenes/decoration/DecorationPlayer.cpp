#include "scenes/decoration/DecorationPlayer.h"

#include <string>

#include "engine/core/Random.h"
#include "flow/autoplay/ScenePlayer.h"

namespace scenes {
namespace {

/// The controller's lists of choice buttons, in bar order.
constexpr const char* kChoiceLists[] = {"lipStickButtons",  "necklaceButtons", "crownButtons",
                                        "hairstyleButtons", "dressButtons",    "candleButtons"};
constexpr int kFinalSceneNumber = 11;
/// Seconds a slide may take before the player gives up (two slides of a second).
constexpr double kSlideSeconds = 5;

}  // namespace

bool playDecoration(flow::autoplay::PlayContext& play) {
    int category = 0;
    for (const char* list : kChoiceLists) {
        const std::string bar = "DecorationScript.barButtons[" + std::to_string(category++) + "]";
        if (!play.waitFor(bar + ".interactable", true, kSlideSeconds) || !play.click(bar))
            return false;
        const std::string choices = std::string("DecorationScript.") + list;
        const flow::autoplay::Json all = play.value(choices);
        if (!all.is_array() || all.empty())
            return play.fail(choices + " holds no choices");
        // A different cake each round; the run's seed keeps it repeatable.
        const std::string pick =
            choices + "[" + std::to_string(engine::Random::range(0, static_cast<int>(all.size()))) +
            "]";
        if (!play.waitFor(pick + ".interactable", true, kSlideSeconds) || !play.click(pick))
            return false;
        // Let the sparkle and the chime play before the next category.
        if (!play.waitSeconds(0.4))
            return false;
    }
    return play.pressNextButton(kFinalSceneNumber);
}

}  // namespace scenes
