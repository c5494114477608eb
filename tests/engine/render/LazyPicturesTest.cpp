// Pictures are decoded when something draws them: loading a scene reads only
// the sizes, so hidden pop-ups, templates and sprites off screen cost nothing
// until they are seen.
#include <gtest/gtest.h>

#include "engine/physics/Collider2D.h"
#include "engine/platform/Assets.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "tests/support/TestEngine.h"

namespace {

using testing_support::TestEngine;

// Loads a scene with one visible hat and several pictures that should not be drawn, then follows
// the count of decoded pictures from 0 to 1 to 4 as things are shown. Each object is out of sight
// for its own reason: inactive, far outside the view, a template, or, for Yes, only because its
// parent Card is inactive. Sprite pointers exist from loading on; a non-null texture is the sign
// of decoding.
const nlohmann::json kScene = nlohmann::json::parse(R"({
  "name": "Lazy Pictures",
  "camera": {"halfHeight": 5, "background": "#fde8ef"},
  "objects": [
    {"name": "Shown Hat", "position": [-3, 0],
     "sprite": {"image": "outfits/hat_1", "layer": "Default_Layer"}},
    {"name": "Hidden Hat", "position": [3, 0], "active": false,
     "sprite": {"image": "outfits/hat_2", "layer": "Default_Layer"}, "collider": {}},
    {"name": "Far Hat", "position": [40, 0],
     "sprite": {"image": "outfits/hat_3", "layer": "Default_Layer"}},
    {"name": "Star", "template": true,
     "sprite": {"image": "effects/star", "layer": "Effects_Layer"}}
  ],
  "ui": [
    {"name": "Card", "size": [600, 410], "active": false, "image": "menu/card_wide",
     "children": [
       {"name": "Yes", "position": [0, -120], "size": [120, 120], "image": "buttons/yes"}]}
  ]
})");

// Looks for a SpriteRenderer first and an Image second, so scene objects and UI elements can share
// one table. Null means the object is missing, has neither component or has no sprite set.
const engine::Sprite* spriteOf(engine::Engine& e, const std::string& object) {
    engine::GameObject* o = e.world().findByName(object);
    if (!o)
        return nullptr;
    if (auto* r = o->get<engine::SpriteRenderer>())
        return r->sprite;
    auto* img = o->get<engine::Image>();
    return img ? img->sprite : nullptr;
}

TEST(LazyPictures, AHiddenPopUpIsDecodedOnlyOnceItIsShownAndDrawn) {
    TestEngine t;
    engine::Engine& e = t.engine();
    t.loadScene(kScene);
    const engine::Assets& assets = e.assets();
    EXPECT_EQ(assets.decodedPictures(), 0) << "a scene loads with sizes alone";

    // The size a collider takes from its sprite is there before any decoding.
    engine::GameObject* hidden = e.world().findByName("Hidden Hat");
    ASSERT_NE(hidden, nullptr);
    const engine::Rect box = hidden->get<engine::Collider2D>()->bounds();
    EXPECT_NEAR(box.maxX - box.minX, 2.2f, 0.01f) << "the art's 220 px at 100 a unit";
    EXPECT_NEAR(box.maxY - box.minY, 1.8f, 0.01f);

    t.step(3);
    e.draw();
    struct Seen {
        const char* object;
        bool decoded;
    };
    // A failed ASSERT inside a lambda leaves only the lambda, so the test itself carries on after
    // a missing sprite.
    auto expectDecoded = [&](std::initializer_list<Seen> table, const char* when) {
        for (const Seen& s : table) {
            const engine::Sprite* sprite = spriteOf(e, s.object);
            ASSERT_NE(sprite, nullptr) << s.object;
            EXPECT_EQ(sprite->texture != nullptr, s.decoded) << s.object << " " << when;
        }
    };
    expectDecoded({{"Shown Hat", true},
                   {"Hidden Hat", false},
                   {"Far Hat", false},
                   {"Card", false},
                   {"Yes", false}},
                  "after the first frame");
    // The total also covers Star, which the table leaves out.
    EXPECT_EQ(assets.decodedPictures(), 1) << "nor the template's star";

    // The game shows the pop-up and the hidden hat.
    e.world().findByName("Card")->setActive(true);
    hidden->setActive(true);
    t.step();
    e.draw();
    expectDecoded({{"Hidden Hat", true}, {"Card", true}, {"Yes", true}, {"Far Hat", false}},
                  "once shown");
    // The first hat plus Hidden Hat, Card and Yes make 4; Far Hat, at x = 40, is still out of
    // view.
    EXPECT_EQ(assets.decodedPictures(), 4);

    // Nothing changed since the last draw, so a higher count would mean a picture was decoded
    // again.
    e.draw();
    EXPECT_EQ(assets.decodedPictures(), 4) << "each picture is decoded once";
}

}  // namespace
