#include "scenes/cashier/CashierPlayer.h"

#include <string>

#include "engine/automation/Driver.h"
#include "flow/autoplay/ScenePlayer.h"

namespace scenes {
namespace {

using flow::autoplay::Json;
using flow::autoplay::PlayContext;

float coord(const Json& v, int i) {
    return v.is_array() && v.size() > static_cast<std::size_t>(i) ? v[i].get<float>() : 0.0f;
}

bool flag(PlayContext& play, const char* name) {
    const Json v = play.value(std::string("CashRegisterScript.") + name);
    return v.is_boolean() && v.get<bool>();
}

/// Moves the held item along a straight line, a frame a step, as a finger would.
bool slide(PlayContext& play, const std::string& held, float x, float y, int frames) {
    const Json from = play.value("#" + held + ".position");
    if (!from.is_array())
        return play.fail("nothing named '" + held + "' to carry");
    for (int i = 1; i <= frames; ++i) {
        const float k = static_cast<float>(i) / static_cast<float>(frames);
        const Json at = Json::array(
            {coord(from, 0) + (x - coord(from, 0)) * k, coord(from, 1) + (y - coord(from, 1)) * k});
        if (!play.driver().pointer("move", at)["ok"].get<bool>())
            return play.fail("the pointer could not move");
    }
    return true;
}

bool release(PlayContext& play) {
    return play.driver().pointer("up")["ok"].get<bool>() || play.fail("the pointer stuck");
}

/// Brings the scanner's window onto the tag from below, past no other tag.
bool scanTag(PlayContext& play, const std::string& tag) {
    const Json window = play.value("#Reading Window.localPosition");
    const Json at = play.value("#" + tag + ".position");
    const Json start = play.value("#Scanner Machine.position");
    const float x = coord(at, 0) - coord(window, 0);
    const float y = coord(at, 1) - coord(window, 1);
    const float below = coord(at, 1) - 2.2f;
    if (!play.driver().pointer("down", "#Scanner Machine")["ok"].get<bool>())
        return play.fail("the scanner cannot be reached");
    if (!slide(play, "Scanner Machine", coord(start, 0), below, 8) ||
        !slide(play, "Scanner Machine", x, below, 14) ||
        !slide(play, "Scanner Machine", x, y, 10) || !release(play))
        return false;
    // The scan is over once the scanner can be picked up again (or the card machine opened).
    return play.stepUntil([&] { return !flag(play, "stop"); }, 10) ||
           play.fail("the scan of " + tag + " did not end");
}

/// The card goes up into the machine's slot from below.
bool insertCard(PlayContext& play) {
    const Json slot = play.value("#Card Slot.position");
    const Json card = play.value("#Card.position");
    if (!play.driver().pointer("down", "#Card")["ok"].get<bool>())
        return play.fail("the card cannot be reached");
    if (!slide(play, "Card", coord(card, 0), coord(slot, 1) - 1.9f, 8) ||
        !slide(play, "Card", coord(slot, 0), coord(slot, 1) - 1.9f, 14) ||
        !slide(play, "Card", coord(slot, 0), coord(slot, 1), 10) || !release(play))
        return false;
    return play.waitFor("CashRegisterScript.cardInserted", true, 10);
}

/// Clears whatever was typed, types the PIN from the note and presses the tick.
bool payWithPin(PlayContext& play) {
    const Json pin = play.value("CashRegisterScript.pinNumber");
    if (!pin.is_string())
        return play.fail("no PIN to type");
    if (!play.waitFor("#Key Ok.interactable", true, 5) || !play.click("#Key Clear"))
        return false;
    for (char digit : pin.get<std::string>())
        if (!play.click("#Key " + std::string(1, digit)))
            return false;
    return play.click("#Key Ok");
}

}  // namespace

bool playCashier(PlayContext& play) {
    if (!play.waitSeconds(1.0))
        return false;
    // Each round looks at where the checkout stands, so the player can take
    // over from any point a child left it at.
    for (int round = 0; round < 40; ++round) {
        const Json next = play.value("#Next.active");
        if (next.is_boolean() && next.get<bool>())
            return play.pressNextButton(4);
        if (flag(play, "stop")) {  // something is moving: let it finish
            play.waitSeconds(0.5);
            continue;
        }
        if (!flag(play, "popUpOn")) {
            const Json tags = play.value("CashRegisterScript.tags");
            if (tags.is_array() && !tags.empty() && tags[0].is_object() &&
                !scanTag(play, tags[0].value("name", "")))
                return false;
            if (tags.is_array() && tags.empty())
                play.waitSeconds(0.5);
            continue;
        }
        if (!flag(play, "cardInserted")) {
            if (!insertCard(play))
                return false;
            continue;
        }
        if (flag(play, "takeSlip")) {
            if (!play.tap("#Receipt"))
                return false;
            continue;
        }
        const Json thanks = play.value("#Thank You.active");
        if (thanks.is_boolean() && thanks.get<bool>()) {  // the receipt is on its way
            play.waitSeconds(0.5);
            continue;
        }
        if (!payWithPin(play))
            return false;
        play.waitSeconds(0.5);
    }
    return play.fail("the checkout did not come to an end");
}

}  // namespace scenes
