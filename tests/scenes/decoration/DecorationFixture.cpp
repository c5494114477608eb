/*
 * Turns category and choice numbers into presses on the scene's named buttons and waits until the
 * panels have settled. Fields must be authored before the scene is entered, because the edit
 * applies to the document it loads from.
 */
#include "tests/scenes/decoration/DecorationFixture.h"

#include <gtest/gtest.h>

namespace decoration_test {

void DecorationFixture::author(const std::function<void(Json& fields)>& edit) {
    t.editCatalogScene(kScene, [&](Json& doc) {
        for (Json& o : doc["objects"])
            if (o["name"] == "Controller")
                edit(o["behaviours"][0]["fields"]);
    });
}

bool DecorationFixture::press(const std::string& button) {
    return driver.click("#" + button)["ok"].get<bool>();
}

void DecorationFixture::open(int k) {
    ASSERT_TRUE(pressCategory(k)) << kCategories[k];
    // Two slides, since a panel already open goes out before this one comes in.
    step(2 * kSlideFrames);
}

void DecorationFixture::choose(int k, int i) {
    open(k);
    ASSERT_TRUE(pressChoice(k, i)) << kCategories[k] << " " << i;
    step(2);
}

float DecorationFixture::panelX(int k) {
    const Json p = object(std::string(kCategories[k]) + " Panel")["position"];
    // UI positions are canvas units: 108 to a world unit, from the centre.
    return p[0].get<float>() / 108.0f;
}

}  // namespace decoration_test
