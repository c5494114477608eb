#include "scenes/mixing/MixingPlayer.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/automation/Driver.h"
#include "engine/core/Random.h"
#include "flow/autoplay/PathDrag.h"
#include "flow/autoplay/ScenePlayer.h"

namespace scenes {
namespace {

using flow::autoplay::Json;
using flow::autoplay::PlayContext;

const std::string kController = "MixingScript.";

Json field(PlayContext& play, const std::string& name) {
    return play.value(kController + name);
}

bool flag(PlayContext& play, const std::string& name) {
    return field(play, name) == true;
}

/// A place for an object the controller refers to (a field or a list entry).
std::string at(PlayContext& play, const std::string& name) {
    const Json id = field(play, name + ".id");
    return id.is_number() ? "@" + id.dump() : "";
}

/// Waits until the scene takes touches again.
bool waitReady(PlayContext& play, const std::string& after, double maxSeconds = 20) {
    const auto ready = [&] { return !flag(play, "stop") && field(play, "selectedItem").is_null(); };
    return play.stepUntil(ready, maxSeconds) ||
           play.fail("the mixing scene stayed busy after " + after);
}

/// Drags a thing onto a target and waits until what follows the drop is over.
bool put(PlayContext& play, const std::string& thing, const std::string& onto) {
    const std::string from = at(play, thing), to = at(play, onto);
    if (from.empty() || to.empty())
        return play.fail("nothing to drag from " + thing + " to " + onto);
    return play.drag(from, to, 24) && waitReady(play, thing + " onto " + onto);
}

Json objectPosition(PlayContext& play, const std::string& name) {
    return field(play, name + ".position");
}

bool cutTheButter(PlayContext& play) {
    for (int cut = 0; cut < 16 && flag(play, "useKnife"); ++cut) {
        if (!flag(play, "cutSlice") && !put(play, "knife", "butterSlices[0]"))
            return false;
        // Straight down from where the knife stands, past the bottom of its range.
        const Json p = objectPosition(play, "knife");
        const float x = p[0].get<float>(), y = p[1].get<float>();
        const float bottom = field(play, "minY").get<float>() - 0.5f;
        if (!play.dragAlong({{x, y}, {x, bottom}}, 12) || !waitReady(play, "a cut"))
            return false;
    }
    return !flag(play, "useKnife") || play.fail("the butter is still not cut");
}

bool mixTheBatter(PlayContext& play) {
    const float minX = field(play, "minX").get<float>(), maxX = field(play, "maxX").get<float>();
    const float y = objectPosition(play, "whiskMachine")[1].get<float>();
    // To and fro across the bowl, holding on, until the batter is smooth.
    const auto mixed = [&] { return field(play, "a").get<float>() <= 0; };
    for (int round = 0; round < 4 && !mixed(); ++round)
        if (!play.dragAlong(flow::autoplay::strokes({minX, y}, {maxX, y}, 6), 10))
            return false;
    // Mixed, the mixer lifts out and leaves before the celebration.
    return play.stepUntil([&] { return !flag(play, "useMachine"); }, 10) ||
           play.fail("the batter is still not mixed");
}

}  // namespace

bool playMixing(PlayContext& play) {
    // The flour sack and the shovel slide in first.
    if (!play.waitSeconds(1.2) || !waitReady(play, "the start"))
        return false;
    if (!put(play, "shovel", "flour") || !put(play, "shovel", "bowl"))
        return false;
    if (!put(play, "spoon", "sugar") || !put(play, "spoon", "bowl"))
        return false;
    for (int egg = 0; egg < 12 && flag(play, "addEggs"); ++egg)
        if (!put(play, "eggs[0]", "bowl"))
            return false;
    if (!put(play, "milkPack", "bowl") || !cutTheButter(play))
        return false;
    for (int slice = 0; slice < 16 && flag(play, "addButter"); ++slice)
        if (!put(play, "butterSlicesR[0]", "bowl"))
            return false;
    if (!play.tap(at(play, "ingredientsLid[0]")) || !waitReady(play, "the lid"))
        return false;
    // The flavour's pour ends with touches still blocked, until a plate comes.
    if (!play.drag(at(play, "flavourBottle"), at(play, "bowl"), 24))
        return false;
    if (!play.stepUntil([&] { return !flag(play, "pourFlavour"); }, 20))
        return play.fail("the flavour never finished pouring");
    // A different fruit each round; the run's seed keeps it repeatable.
    const int fruit = engine::Random::range(0, 5);
    if (!play.click("#Fruit Button (" + std::to_string(fruit) + ")") ||
        !waitReady(play, "the fruit choice"))
        return false;
    if (!put(play, "fruitPlate[" + std::to_string(fruit) + "]", "bowl"))
        return false;
    if (!put(play, "whiskMachine", "bowl") || !mixTheBatter(play))
        return false;
    return play.pressNextButton(6);
}

}  // namespace scenes
