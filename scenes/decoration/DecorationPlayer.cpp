#include "scenes/decoration/DecorationPlayer.h"

#include <string>

#include "engine/core/Random.h"
#include "flow/BackKey.h"
#include "flow/autoplay/ScenePlayer.h"

namespace scenes {
namespace {

/// The controller's lists of choice buttons, in bar order.
constexpr const char* kChoiceLists[] = {"lipStickButtons",  "necklaceButtons", "crownButtons",
                                        "hairstyleButtons", "dressButtons",    "candleButtons"};
constexpr int kFinalSceneNumber = 11;
/// Seconds a slide may take before the player gives up (two slides of a second).
constexpr double kSlideSeconds = 5;

/// Presses the button a controller's list names, once it answers.
bool pressListed(flow::autoplay::PlayContext& play, const std::string& entry) {
    if (!play.waitFor(entry + ".interactable", true, kSlideSeconds))
        return false;
    const flow::autoplay::Json button = play.value(entry);
    // The list answers the button itself (its description, with its id).
    if (button.is_object() && button.contains("id"))
        return play.click("@" + std::to_string(button["id"].get<long long>()));
    return play.fail(entry + " names no button");
}

}  // namespace

bool playDecoration(flow::autoplay::PlayContext& play) {
    // A child may have left the "back to the menu?" question open: stay.
    if (flow::backkey::pausesTheScene() && (!play.click("#BackToMenuNo") || !play.waitSeconds(0.3)))
        return false;
    // Until a category button answers, a panel is still sliding.
    auto settled = [&] {
        for (int k = 0; k < 6; ++k)
            if (play.value("DecorationScript.barButtons[" + std::to_string(k) + "].interactable") ==
                true)
                return true;
        return false;
    };
    int category = 0;
    for (const char* list : kChoiceLists) {
        const int k = category++;
        if (!play.stepUntil(settled, kSlideSeconds))
            return play.fail("the decoration panels never came to rest");
        // The open category's button does not answer: its panel is out already.
        const bool open = play.value("DecorationScript.buttonPressed") == true &&
                          play.value("DecorationScript.index") == k;
        if (!open && !pressListed(play, "DecorationScript.barButtons[" + std::to_string(k) + "]"))
            return false;
        const std::string choices = std::string("DecorationScript.") + list;
        const flow::autoplay::Json all = play.value(choices);
        if (!all.is_array() || all.empty())
            return play.fail(choices + " holds no choices");
        // A different cake each round; the run's seed keeps it repeatable.
        const std::string pick =
            choices + "[" + std::to_string(engine::Random::range(0, static_cast<int>(all.size()))) +
            "]";
        if (!pressListed(play, pick))
            return false;
        // Let the sparkle and the chime play before the next category.
        if (!play.waitSeconds(0.4))
            return false;
    }
    return play.pressNextButton(kFinalSceneNumber);
}

}  // namespace scenes
