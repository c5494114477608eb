// Prefabs from content/prefabs build where a scene names them, with the
// entry's keys and overrides applied on top.
#include <gtest/gtest.h>

#include "engine/automation/Driver.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/TestEngine.h"

namespace {

using nlohmann::json;
using namespace engine;
using testing_support::TestEngine;

// Loads scenes written inline whose entries name prefabs, then checks which values came from the
// prefab and which from the entry. The first test looks objects up in the world and reads their
// components; the second reads behaviour fields and UI state through driver paths. Expected values
// that appear nowhere in the inline JSON, such as "chef/body" or the two animator states, come
// from the prefabs, so editing those can fail these tests.
TEST(Prefabs, AnEntryNamingAPrefabBuildsItWithTheEntrysKeysOnTop) {
    TestEngine t;
    t.loadScene(json::parse(R"({
      "name": "Prefabs",
      "objects": [
        {"name": "Dressed Chef", "prefab": "chef", "position": [-2, -0.5], "scale": 0.8,
         "sprite": {"order": 30},
         "overrides": {"Hat": {"sprite": {"image": "outfits/hat_1_worn"}, "position": [0, 2.2]}},
         "children": [{"name": "Badge", "sprite": "indicators/glow"}]},
        {"prefab": "cart", "name": "Cart", "position": [3, -2]},
        {"prefab": "chef", "name": "Plain Chef"}
      ]
    })"));
    GameObject* chef = t->world().findByName("Dressed Chef");
    ASSERT_NE(chef, nullptr);
    EXPECT_FLOAT_EQ(chef->localPosition.x, -2);
    EXPECT_FLOAT_EQ(chef->localScale.x, 0.8f);
    auto* body = chef->get<SpriteRenderer>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->sprite->name, "chef/body") << "the prefab's image stays";
    EXPECT_EQ(body->sortingOrder, 30) << "the entry's order applies on top";
    // The entry's sprite gives only an order, so the layer, like the image, has to survive from
    // the prefab.
    EXPECT_EQ(body->sortingLayer, "Default_Layer");
    ASSERT_NE(chef->get<Animator>(), nullptr);
    EXPECT_EQ(chef->get<Animator>()->defaultState, "chef_idle");

    GameObject* hat = chef->findChild("Hat");
    ASSERT_NE(hat, nullptr);
    EXPECT_EQ(hat->get<SpriteRenderer>()->sprite->name, "outfits/hat_1_worn");
    // The Hat override replaces the image and position but names no order, so 14 is the prefab's
    // value. Overrides are merged key by key and do not replace the whole sprite.
    EXPECT_EQ(hat->get<SpriteRenderer>()->sortingOrder, 14);
    EXPECT_FLOAT_EQ(hat->localPosition.y, 2.2f);
    EXPECT_NE(chef->findChild("Shirt"), nullptr);
    ASSERT_NE(chef->findChild("Badge"), nullptr) << "the entry's children come after the prefab's";
    EXPECT_EQ(chef->children().back()->name, "Badge");

    GameObject* plain = t->world().findByName("Plain Chef");
    ASSERT_NE(plain, nullptr);
    // Both chefs come from the same prefab in one load. An override written into shared prefab
    // data would show up here as hat_1_worn.
    EXPECT_EQ(plain->findChild("Hat")->get<SpriteRenderer>()->sprite->name, "chef/hat_plain")
        << "overrides change only the entry that gives them";

    GameObject* cart = t->world().findByName("Cart");
    ASSERT_NE(cart, nullptr);
    GameObject* wheel = cart->findChild("BackWheel");
    ASSERT_NE(wheel, nullptr);
    auto* a = wheel->get<Animator>();
    ASSERT_NE(a, nullptr);
    // The cart's entry gives only a name and a position, so the wheel and its animator come wholly
    // from the prefab.
    EXPECT_EQ(a->states.size(), 2u);
    EXPECT_EQ(a->defaultState, "wheelAnimation");
}

// A behaviour in the entry is matched to the prefab's by class: its fields are laid over the
// existing behaviour, and fields it leaves out keep the prefab's values.
TEST(Prefabs, AnEntrySetsFieldsOfThePrefabsOwnBehavioursAndUiElementsNamePrefabsToo) {
    TestEngine t;
    t.loadScene(json::parse(R"({
      "name": "Prefab Services",
      "objects": [
        {"name": "ScreenFader", "prefab": "screen_fader",
         "behaviours": [{"class": "ScreenFader", "fields": {"FadingSpeed": 0.8}}]},
        {"name": "SoundManager", "prefab": "sound_hub"}
      ],
      "ui": [
        {"name": "Next", "prefab": "next_button", "active": true,
         "behaviours": [{"class": "GoToNextSceneScript", "fields": {"sceneNumber": 7}}]}
      ]
    })"));
    automation::Driver driver(t.engine());
    EXPECT_EQ(driver.value("ScreenFader.FadingSpeed"), 0.8) << "the entry's field wins";
    EXPECT_EQ(driver.value("ScreenFader.FadingTexture"), "ui/fade") << "the prefab's stays";
    EXPECT_EQ(driver.value("#ScreenFader.behaviours").size(), 1u)
        << "a behaviour of a class the prefab has is not added twice";
    // The path goes on through the loopSource field to the name of what it refers to, so this also
    // shows that the reference was bound.
    EXPECT_EQ(driver.value("SoundManager.loopSource.name"), "Loop");
    EXPECT_EQ(driver.value("GoToNextSceneScript.sceneNumber"), 7);
    EXPECT_TRUE(driver.value("#Next.active").get<bool>());
    // The entry's active key turns on Next alone. The arrow, which the scene never mentions, keeps
    // its own flag off.
    EXPECT_FALSE(driver.value("#Next Arrow.activeSelf").get<bool>());
}

}  // namespace
