// The dress-up scene from the game's own content, played through the pointer
// as a child would.
#pragma once

#include <functional>
#include <string>

#include "tests/support/SceneFixture.h"

namespace dressup_test {

using Json = nlohmann::json;

constexpr const char* kScene = "2. Chef Dress Up Scene";

struct DressupFixture : testing_support::SceneFixture {
    /// A fresh run (nothing chosen yet). `edit` may change the scene document before it loads.
    explicit DressupFixture(const std::function<void(Json&)>& edit = {})
        : SceneFixture({.scene = kScene, .controller = "DressingScript", .edit = edit}) {}

    /// Drags a rack item (by object name) onto the chef's slot of its kind
    /// ("Hat", "Shirt", "Apron", "Shoes") and lets go.
    void dropOnChef(const std::string& item, const std::string& slot);
    /// Carries an item to a place away from the chef and lets go there.
    void dropAt(const std::string& item, const Json& at);
    /// One choice of each slot onto the chef.
    void dressEverySlot();
};

}  // namespace dressup_test
