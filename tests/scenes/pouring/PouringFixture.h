// The pouring scene from the game's own content, played through the pointer
// as a child would.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/SceneFixture.h"

namespace pouring_test {

using Json = nlohmann::json;

constexpr const char* kScene = "7. Pouring Scene";
/// Frames of one whole pour, from the drop until the next tin is in place
/// (lift, tilt, wait, fill, wait, tilt back, return, leave, arrive: 12 s).
constexpr int kPourFrames = 12 * 60;

struct PouringFixture : testing_support::SceneFixture {
    /// A fresh run. `edit` may change the scene document before it loads;
    /// the test enters the scene with `enterScene`.
    explicit PouringFixture(const std::function<void(Json&)>& edit = {}, bool online = true);

    /// Loads the scene as the game would; with `settle`, also waits until the
    /// first tin is in place and the fader has opened.
    void enterScene(bool settle = true);

    /// The path of the tin that is filled next ("#Cake Tin (1)").
    std::string firstTin() { return "#" + tinNames().at(0); }
    /// The names of the tins still to fill, in order.
    std::vector<std::string> tinNames();
    /// Drags the bowl onto the first tin; the pour starts on the way.
    void dropBowlOnTin();
    /// Drags the bowl to a place and lets go there.
    void dropBowlAt(const Json& at);
    /// One whole pour: the drop, then frames until the scene is ready again.
    void pourOnce();
};

/// Counts the events of a kind (and clip, when given).
int countSounds(const Json& events, const std::string& kind, const std::string& clip = "");

}  // namespace pouring_test
