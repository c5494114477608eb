#include "tests/scenes/dressup/DressupFixture.h"

#include <gtest/gtest.h>

#include "engine/scene/SceneManager.h"
#include "flow/GameManager.h"
#include "flow/LoadingScene.h"
#include "scenes/dressup/DressingScript.h"

namespace dressup_test {

DressupFixture::DressupFixture(const std::function<void(Json&)>& edit) : driver(t.engine()) {
    scenes::DressingScript::resetChoices();
    flow::GameManager::resetFlags();
    flow::LoadingScene::resetPendingScene();
    if (edit) {
        auto& catalog = t->scenes().catalog();
        std::string error;
        auto doc = catalog.document(kScene, t->assets(), &error);
        if (!doc) {
            ADD_FAILURE() << error;
            return;
        }
        edit(*doc);
        catalog.add(kScene, *doc, catalog.fileOf(kScene));
    }
    enterScene();
}

void DressupFixture::enterScene() {
    std::string error;
    if (!t->scenes().loadNow(t.engine(), kScene, &error))
        ADD_FAILURE() << error;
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
