// The decoration scene from the game's own content, played through its
// category and choice buttons as a child would.
#pragma once

#include <functional>
#include <string>

#include "tests/support/SceneFixture.h"

namespace decoration_test {

using Json = testing_support::SceneFixture::Json;

constexpr const char* kScene = "11. Doll Decoration Scene";
/// The categories in bar order, as their buttons are named.
inline const char* const kCategories[] = {"Lipstick",  "Necklace", "Crown",
                                          "Hairstyle", "Dress",    "Candle"};
/// The doll's decoration objects, in the same order.
inline const char* const kDollParts[] = {"Doll Cake/Lipstick", "Doll Cake/Necklace",
                                         "Doll Cake/Crown",    "Doll Cake/Hair",
                                         "Doll Cake/Dress",    "Doll Cake/Candle"};
/// Frames of one panel move (a second) with a little to spare.
constexpr int kSlideFrames = 64;

struct DecorationFixture : testing_support::SceneFixture {
    /// A fresh run; the scene is entered with `enterScene` (by then the bar is in).
    explicit DecorationFixture(bool online = true)
        : SceneFixture({.scene = kScene,
                        .controller = "DecorationScript",
                        .online = online,
                        .enter = false}) {}

    /// Changes the controller's authored fields before the scene loads.
    void author(const std::function<void(Json& fields)>& edit);
    /// Presses a button the way a finger does; false when it is not on screen.
    bool press(const std::string& button);
    bool pressCategory(int k) { return press(std::string(kCategories[k]) + " Tab"); }
    bool pressChoice(int k, int i) {
        return press(std::string(kCategories[k]) + " (" + std::to_string(i) + ")");
    }
    /// Opens category k (waiting out its slides) and makes choice i there.
    void open(int k);
    void choose(int k, int i);
    bool interactable(const std::string& button) {
        return object(button)["interactable"].get<bool>();
    }
    /// World x of a panel's centre.
    float panelX(int k);
};

}  // namespace decoration_test
