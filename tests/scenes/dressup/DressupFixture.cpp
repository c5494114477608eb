#include "tests/scenes/dressup/DressupFixture.h"

#include <gtest/gtest.h>

#include "flow/GameManager.h"
#include "flow/LoadingScene.h"
#include "scenes/dressup/DressingScript.h"

namespace dressup_test {

DressupFixture::DressupFixture(const std::function<void(Json&)>& edit) : driver(t.engine()) {
    if (edit && !t.editCatalogScene(kScene, edit))
        return;
    enterScene();
}

void DressupFixture::enterScene() {
    t.loadCatalogScene(kScene);
    step(90);  // the fader has opened
}

void DressupFixture::dropOnChef(const std::string& item, const std::string& slot) {
    const Json answer = driver.drag("#" + item, "#" + slot, 20);
    ASSERT_TRUE(answer["ok"].get<bool>()) << answer.dump();
    step(1);
}

void DressupFixture::dropAt(const std::string& item, const Json& at) {
    const Json answer = driver.drag("#" + item, at, 20);
    ASSERT_TRUE(answer["ok"].get<bool>()) << answer.dump();
    step(1);
}

void DressupFixture::dressEverySlot() {
    dropOnChef("Hat (1)", "Hat");
    dropOnChef("Shirt (2)", "Shirt");
    dropOnChef("Apron (3)", "Apron");
    dropOnChef("Shoes (4)", "Shoes");
}

}  // namespace dressup_test
