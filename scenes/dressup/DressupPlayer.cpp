#include "scenes/dressup/DressupPlayer.h"

#include <string>

#include "engine/core/Random.h"
#include "flow/autoplay/ScenePlayer.h"

namespace scenes {
namespace {

struct SlotToDress {
    const char* rack;  ///< the controller's list of choices
    const char* slot;  ///< the chef's slot that takes them
    int used;          ///< its entry in `itemUsed`
};

// Top to bottom, as a child would: hat, shirt, apron, shoes.
constexpr SlotToDress kSlots[] = {
    {"hats", "hat", 1}, {"dresses", "dress", 0}, {"aprons", "apron", 2}, {"shoes", "shoe", 3}};

}  // namespace

bool playDressUp(flow::autoplay::PlayContext& play) {
    using flow::autoplay::Json;
    for (const SlotToDress& s : kSlots) {
        const std::string rack = std::string("DressingScript.") + s.rack;
        const Json choices = play.value(rack);
        if (!choices.is_array() || choices.empty())
            return play.fail(rack + " holds no choices");
        // A different outfit each round; the run's seed keeps it repeatable.
        const Json& pick = choices[static_cast<std::size_t>(
            engine::Random::range(0, static_cast<int>(choices.size())))];
        if (!pick.is_object())
            return play.fail(rack + " holds an empty entry");
        const std::string item = "@" + std::to_string(pick.value("id", 0ULL));
        if (!play.drag(item, std::string("DressingScript.") + s.slot, 30))
            return false;
        if (!play.waitFor("DressingScript.itemUsed[" + std::to_string(s.used) + "]", true, 2))
            return false;
        // Let the sparkle and the chime play before the next item.
        if (!play.waitSeconds(0.4))
            return false;
    }
    return play.pressNextButton(2);
}

}  // namespace scenes
