#include "scenes/market/MarketPlayer.h"

#include <string>
#include <vector>

#include "engine/automation/Driver.h"
#include "flow/autoplay/ScenePlayer.h"
#include "scenes/market/FruitKinds.h"

namespace scenes {
namespace {

using flow::autoplay::Json;
using flow::autoplay::PlayContext;

const std::string kController = "MarketScript.";

Json field(PlayContext& play, const std::string& name) {
    return play.value(kController + name);
}

/// A drag target for an object the controller refers to (a field or a list entry).
std::string at(const Json& object) {
    return object.is_object() ? "@" + std::to_string(object.value("id", 0ULL)) : "";
}

std::string at(PlayContext& play, const std::string& name) {
    return at(field(play, name));
}

/// The descriptions of a list field's entries.
std::vector<Json> entries(PlayContext& play, const std::string& list) {
    const Json all = field(play, list);
    return all.is_array() ? std::vector<Json>(all.begin(), all.end()) : std::vector<Json>();
}

bool sceneEnded(PlayContext& play) {
    return field(play, "checkList").empty();
}

/// Waits until nothing is flying or being weighed (or the scene has ended).
bool waitSettled(PlayContext& play, double maxSeconds = 10) {
    const auto settled = [&] {
        return sceneEnded(play) ||
               (field(play, "stop") == false && field(play, "selectedItem").is_null());
    };
    return play.stepUntil(settled, maxSeconds) ||
           play.fail("the market stayed busy for " + std::to_string(maxSeconds) + " s");
}

/// Holds a navigation button until walking that way is no longer possible.
bool walk(PlayContext& play, const char* button, const char* possible) {
    const std::string flag = std::string("CamraController.") + possible;
    if (play.value(flag) != true)
        return true;  // already at that end
    if (!play.driver().pointer("down", std::string("#") + button).value("ok", false))
        return play.fail(std::string("cannot press ") + button);
    const bool arrived = play.waitFor(flag, false, 15);
    play.driver().pointer("up");
    return arrived || play.fail(std::string("walking with ") + button + " never reached the end");
}

/// The bag of that name while it is still in the controller's `items`; empty once it is not.
std::string itemPath(PlayContext& play, const std::string& name) {
    for (const Json& item : entries(play, "items"))
        if (item.is_object() && item.value("name", "") == name)
            return at(item);
    return "";
}

bool fillGoods(PlayContext& play) {
    for (;;) {
        if (!waitSettled(play))
            return false;
        const std::vector<Json> items = entries(play, "items");
        if (items.empty() || !items[0].is_object() ||
            items[0].value("tag", "") == market::kShopperTag)
            return true;
        if (!play.drag(at(items[0]), at(play, "cart"), 24))
            return false;
    }
}

/// The shopping-list line of a kind is still there.
bool lineLeft(PlayContext& play, const std::string& kind) {
    for (const Json& line : entries(play, "checkList"))
        if (line.is_object() && line.value("name", "") == market::kindLine(kind))
            return true;
    return false;
}

bool feedBag(PlayContext& play, const std::string& kind, int bag) {
    static const char* zones[market::kBagCount] = {"shopperCollider", "shopperCollider1",
                                                   "shopperCollider2", "shopperCollider3"};
    while (field(play, "putFruits") == true) {
        const std::vector<Json> fruits = entries(play, "fruits");
        std::string piece;
        for (std::size_t i = 0; i < fruits.size() && piece.empty(); ++i)
            if (fruits[i].is_object() && fruits[i].value("tag", "") == kind)
                piece = at(fruits[i]);
        if (piece.empty())
            return play.fail("no " + kind + " left for the bag on the scale");
        if (!play.drag(piece, at(play, zones[bag]), 24) || !waitSettled(play))
            return false;
    }
    return true;
}

bool fillBags(PlayContext& play) {
    for (int round = 0; round < 2 * market::kBagCount && !sceneEnded(play); ++round) {
        if (!waitSettled(play))
            return false;
        if (field(play, "weighDone") == true) {
            // The full bag waits on the scale: into the cart with it.
            const Json empty = field(play, "emptyBag");
            for (int k = 0; k < market::kBagCount; ++k) {
                const std::string path =
                    itemPath(play, market::kBagNames[static_cast<std::size_t>(k)]);
                if (!path.empty() && empty[static_cast<std::size_t>(k)] == false) {
                    if (!play.drag(path, at(play, "cart"), 24) || !waitSettled(play))
                        return false;
                    break;
                }
            }
            continue;
        }
        if (field(play, "putFruits") != true) {
            // A free scale: the first empty bag goes onto it.
            const Json empty = field(play, "emptyBag");
            std::string path;
            for (int k = 0; k < market::kBagCount && path.empty(); ++k)
                if (empty[static_cast<std::size_t>(k)] == true)
                    path = itemPath(play, market::kBagNames[static_cast<std::size_t>(k)]);
            if (path.empty())
                return play.fail("no empty bag left for the fruit still on the list");
            if (!play.drag(path, at(play, "weighMachine"), 24) || !waitSettled(play))
                return false;
        }
        // Filling: the bag's kind, or the first kind still on the list.
        std::string kind = field(play, "fruitName").get<std::string>();
        if (kind.empty())
            for (const char* k : market::kKindTags)
                if (kind.empty() && lineLeft(play, k))
                    kind = k;
        const int bag = market::bagNumber(field(play, "temp").value("name", ""));
        if (kind.empty() || bag < 0)
            return play.fail("the bag on the scale cannot be filled");
        if (!feedBag(play, kind, bag))
            return false;
    }
    return sceneEnded(play) || play.fail("the shopping list is still not empty");
}

}  // namespace

bool playMarket(PlayContext& play) {
    // The walk-in and the shopping list come first.
    if (!play.waitFor(kController + "stop", false, 10) || !waitSettled(play))
        return false;
    if (!sceneEnded(play)) {
        if (!walk(play, "Back", "pressBack") || !fillGoods(play))
            return false;
        if (!sceneEnded(play) && (!walk(play, "Front", "pressFront") || !fillBags(play)))
            return false;
    }
    return play.pressNextButton(3);
}

}  // namespace scenes
