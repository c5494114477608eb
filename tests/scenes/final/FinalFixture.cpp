/*
 * Drives the final scene through its document, the pointer and the world's objects. Authored edits
 * must come before the scene is entered, while a bite reads the cake's box afresh to place its
 * tap.
 */
#include "tests/scenes/final/FinalFixture.h"

#include <gtest/gtest.h>

#include "engine/render/SpriteMask.h"
#include "engine/scene/World.h"

namespace final_test {

void FinalFixture::author(const std::function<void(Json& fields)>& edit) {
    t.editCatalogScene(kScene, [&](Json& doc) {
        for (Json& o : doc["objects"])
            if (o["name"] == "Controller")
                edit(o["behaviours"][0]["fields"]);
    });
}

engine::Rect FinalFixture::cakeBox() {
    const Json b = value("FinalScript.cake.bounds");
    return {b[0].get<float>(), b[1].get<float>(), b[2].get<float>(), b[3].get<float>()};
}

void FinalFixture::tapAt(engine::Vec2 world) {
    const Json answer = driver.tap(Json::array({world.x, world.y}));
    ASSERT_TRUE(answer["ok"].get<bool>()) << answer.dump();
}

void FinalFixture::bite() {
    const engine::Rect box = cakeBox();
    // Centred across the box and 30% up from its bottom: a box from y -2 to 3 is tapped at y -0.5.
    tapAt({(box.minX + box.maxX) / 2, box.minY + (box.maxY - box.minY) * 0.3f});
}

int FinalFixture::biteMarks() {
    int marks = 0;
    // Templates, parented masks and objects already due for destruction are left out, so only live
    // top-level masks count.
    for (const engine::GameObject* o : t->world().objects())
        if (!o->isTemplate && !o->pendingDestroy() && !o->parent() && o->get<engine::SpriteMask>())
            ++marks;
    return marks;
}

}  // namespace final_test
