// Goods into the cart: the pick-up, the drop on the first overlapping frame,
// the two-stage flight into the next cart place, the shopping list, and the
// end of the scene when the last line goes.
#include <gtest/gtest.h>

#include "tests/scenes/market/MarketFixture.h"

namespace market_test {
namespace {

// Edges that just touch count as overlapping: a box ending at x = 2 meets one starting at x = 2.
struct Box {
    float minX, minY, maxX, maxY;
    bool overlaps(const Box& o) const {
        return minX <= o.maxX && o.minX <= maxX && minY <= o.maxY && o.minY <= maxY;
    }
};

// The bounds arrive as minX, minY, maxX, maxY, the same order as the fields of `Box`.
Box boxOf(const Json& bounds) {
    return {bounds[0].get<float>(), bounds[1].get<float>(), bounds[2].get<float>(),
            bounds[3].get<float>()};
}

/// The controller's object list, by the objects' names.
std::vector<std::string> names(const Json& list) {
    // An object without a name gives an empty string, but a null entry throws, so this does not
    // suit a list with cleared slots.
    std::vector<std::string> out;
    for (const Json& object : list)
        out.push_back(object.value("name", ""));
    return out;
}

/// Edits the controller's fields in the scene document.
void editController(Json& doc, const std::function<void(Json& fields)>& edit) {
    // Runs on the raw document before the scene loads, when references are still names or paths.
    // The controller's script is expected to be its first behaviour.
    for (Json& o : doc["objects"])
        if (o["name"] == "Controller")
            edit(o["behaviours"][0]["fields"]);
}

// A name that matches no object changes nothing and raises no error, so a misspelt one shows up
// only in the test's later checks.
void moveObject(Json& doc, const std::string& name, const Json& position) {
    for (Json& o : doc["objects"])
        if (o["name"] == name)
            o["position"] = position;
}

// The pick-up sets `stop` as well as `selectedItem`, so touches are already blocked while the item
// is in the hand. `index` is the item's place in `items`, and Flour comes first there.
TEST(MarketGoods, APickUpClicksLiftsTheItemAndPointsAtTheCart) {
    MarketFixture f;
    f.finishIntro();
    f.sounds();
    f.down("#Flour");
    EXPECT_EQ(f.field("selectedItem")["name"], "Flour");
    EXPECT_TRUE(f.field("stop").get<bool>());
    EXPECT_EQ(f.field("index"), 0);
    EXPECT_EQ(f.clips(f.sounds(), "ui/click"), 1);
    EXPECT_EQ(f.object("Flour")["layer"], "Drag_Layer");
    EXPECT_TRUE(f.object("Flour")["animator"].get<bool>()) << "the market leaves it running";
    EXPECT_TRUE(f.shown("Cart Arrow"));
    EXPECT_FALSE(f.shown("Scale Arrow"));
    f.up();
}

// A release away from the cart must undo the whole pick-up: position, layer, arrow, `stop` and
// `selectedItem`. The three lists keep their 12 entries because they shrink only when an item has
// settled.
TEST(MarketGoods, ReleasedAwayFromTheCartItSnapsBackAndNothingChanges) {
    MarketFixture f;
    f.finishIntro();
    const Json start = f.object("Flour")["position"];
    f.down("#Flour");
    f.moveHeld({-3.0f, -3.5f}, 15);
    f.up();
    EXPECT_EQ(f.object("Flour")["position"], start);
    EXPECT_EQ(f.object("Flour")["layer"], "Default_Layer");
    EXPECT_FALSE(f.shown("Cart Arrow"));
    EXPECT_FALSE(f.field("stop").get<bool>());
    EXPECT_TRUE(f.field("selectedItem").is_null());
    EXPECT_EQ(f.field("items").size(), 12u);
    EXPECT_EQ(f.field("checkList").size(), 12u);
    EXPECT_EQ(f.field("cartPoint").size(), 12u);
}

// Lowers Flour by 0.07 a frame and works out the overlap with the cart independently, then demands
// on each frame that the item is taken exactly when the boxes meet. A drop that came a frame early
// or late would fail with its frame number.
TEST(MarketGoods, AnItemIsTakenOnTheFirstFrameItsBoundsMeetTheCart) {
    MarketFixture f;
    f.finishIntro();
    const Box cart = boxOf(f.object("Cart")["bounds"]);
    const Box flour = boxOf(f.object("Flour")["bounds"]);
    // Half sizes are measured at rest; the box is then rebuilt around the pointer for each frame.
    const float halfW = (flour.maxX - flour.minX) / 2, halfH = (flour.maxY - flour.minY) / 2;
    f.down("#Flour");
    const engine::Vec2 from = f.position("Flour");
    int frame = 0;
    for (; frame < 100 && !f.field("selectedItem").is_null(); ++frame) {
        const Json at = Json::array({from.x, from.y - 0.07f * static_cast<float>(frame + 1)});
        f.moveTo(at);
        // The overlap is computed from the point the controller recorded, not from the one
        // requested, so rounding on the way does not matter.
        const Json where = f.field("location");
        const float x = where[0].get<float>(), y = where[1].get<float>();
        const bool meets = Box{x - halfW, y - halfH, x + halfW, y + halfH}.overlaps(cart);
        EXPECT_EQ(f.field("selectedItem").is_null(), meets) << "frame " << frame;
    }
    // The loop also ends after 100 frames, about 7 units down, so this makes sure that it ended
    // because the item was taken.
    ASSERT_TRUE(f.field("selectedItem").is_null());
    EXPECT_TRUE(f.field("stop").get<bool>()) << "still held by the flight";
    EXPECT_FALSE(f.shown("Cart Arrow"));
    EXPECT_FALSE(f.shown("Back"));
    EXPECT_FALSE(f.shown("Front"));
    EXPECT_EQ(f.object("Flour")["order"], 22);
    // The item takes order 22 and the counter moves on to 23, so whatever is accepted next is
    // drawn above it.
    EXPECT_EQ(f.field("highestSortingOrder"), 23);
    f.up();
}

// The flight is caught at both of its stages through what changes there: the layer when the item
// hangs over the cart, the parent when it reaches its place. `stop` has to hold across the first
// and clear with the second.
TEST(MarketGoods, AnAcceptedItemFliesInTwoStagesAndSettlesInTheFirstCartPlace) {
    MarketFixture f;
    f.finishIntro();
    f.dragOnto("Flour", "Cart");
    f.sounds();
    ASSERT_TRUE(f.driver.until("#Flour.layer", "Character_Layer", 70)["ok"].get<bool>());
    const engine::Vec2 cart = f.position("Cart");
    EXPECT_NEAR(f.x("Flour"), cart.x, 0.05f);
    // The first stage ends one unit above the cart's position.
    EXPECT_NEAR(f.position("Flour").y, cart.y + 1, 0.05f);
    EXPECT_TRUE(f.field("stop").get<bool>());

    ASSERT_TRUE(f.driver.until("#Flour.parent", "Place (1)", 70)["ok"].get<bool>());
    // A local position of zero means that the item sits exactly on its place and will move along
    // with the cart.
    EXPECT_NEAR(f.object("Flour")["localPosition"][0].get<float>(), 0.0f, 1e-3f);
    EXPECT_NEAR(f.object("Flour")["localPosition"][1].get<float>(), 0.0f, 1e-3f);
    EXPECT_FALSE(f.field("stop").get<bool>());
    EXPECT_FALSE(f.shown("Item"));
    // The item, its line and its cart place each leave the front of their list, so the three stay
    // in step and the next item finds "Place (2)" first.
    EXPECT_EQ(names(f.field("items"))[0], "Sugar");
    EXPECT_EQ(names(f.field("checkList"))[0], "Item (1)");
    EXPECT_EQ(f.field("checkList").size(), 11u);
    EXPECT_EQ(names(f.field("cartPoint"))[0], "Place (2)");
    EXPECT_TRUE(f.object("Sparkle")["playing"].get<bool>());
    EXPECT_NEAR(f.x("Sparkle"), cart.x, 1e-3f);
    EXPECT_EQ(f.clips(f.sounds(), "ui/chime"), 1);
    EXPECT_TRUE(f.shown("Back"));
    EXPECT_TRUE(f.shown("Front"));

    // Later goods take the next place and are drawn over the earlier ones.
    f.putInCart("Sugar");
    EXPECT_EQ(f.object("Sugar")["parent"], "Place (2)");
    EXPECT_GT(f.object("Sugar")["order"].get<int>(), f.object("Flour")["order"].get<int>());
    EXPECT_FALSE(f.shown("Item (1)"));
    EXPECT_TRUE(f.shown("Item (2)"));
}

// The pointer position is stored even when the press is ignored, so a changed `location` does not
// prove that anything was picked up.
TEST(MarketGoods, APressWhileSomethingFliesOnlyRecordsThePointer) {
    MarketFixture f;
    f.finishIntro();
    f.dragOnto("Flour", "Cart");
    f.down("#Sugar");
    EXPECT_TRUE(f.field("selectedItem").is_null());
    EXPECT_NEAR(f.field("location")[0].get<float>(), f.x("Sugar"), 0.05f);
    EXPECT_EQ(f.object("Sugar")["layer"], "Default_Layer");
    f.up();
}

// Cherry (1) is moved onto Flour so that one press hits both. Each pick-up runs and clicks, and
// the fruit's comes second and overwrites `selectedItem`, so Flour is lifted to the drag layer but
// stays where it is.
TEST(MarketGoods, APressOverAnItemAndAFruitPicksUpBothAndHoldsTheFruit) {
    MarketFixture f({.edit = [](Json& doc) { moveObject(doc, "Cherry (1)", {-8.7, 3.07}); }});
    f.finishIntro();
    f.sounds();
    f.down("#Flour");
    EXPECT_EQ(f.clips(f.sounds(), "ui/click"), 2);
    EXPECT_EQ(f.field("selectedItem")["name"], "Cherry (1)");
    EXPECT_EQ(f.object("Cherry (1)")["layer"], "Drag_Layer");
    EXPECT_EQ(f.object("Flour")["layer"], "Drag_Layer") << "the item's own pick-up ran first";
    EXPECT_EQ(f.field("index"), 0);
    // It is the fruit that follows the pointer and snaps back.
    f.moveHeld({-4.0f, -3.5f}, 10);
    EXPECT_NEAR(f.x("Cherry (1)"), -4.0f, 0.05f);
    EXPECT_NEAR(f.x("Flour"), -8.7f, 1e-3f);
    f.up();
    EXPECT_NEAR(f.x("Cherry (1)"), -8.7f, 1e-3f);
}

// The list is cut to one line so that a single purchase ends the scene, once through an item and
// once through a full bag. Both ways have to reach the same ending.
TEST(MarketEnd, TheLastLineEndsTheSceneWhetherGoodsOrFruit) {
    struct Case {
        const char* line;
        bool fruit;
    };
    for (const Case c : {Case{"Item", false}, Case{"Item (9)", true}}) {
        SCOPED_TRACE(c.line);
        MarketFixture f({.edit = [&](Json& doc) {
            editController(doc, [&](Json& fields) {
                // Lines are referenced by their path under "Shopping List", while the checks below
                // use the bare name.
                fields["checkList"] = Json::array({std::string("Shopping List/") + c.line});
            });
        }});
        f.finishIntro();
        if (c.fruit) {
            // Three apples fill the bag; with fewer the cart would refuse it.
            f.putOnScale("Shopper (1)");
            for (int n = 1; n <= 3; ++n)
                f.putInBag(piece("Apple", n), 1);
            f.dragOnto("Shopper (1)", "Cart");
        } else {
            f.dragOnto("Flour", "Cart");
        }
        f.sounds();
        ASSERT_TRUE(f.driver.until("MarketScript.checkList", Json::array(), 130)["ok"].get<bool>());
        EXPECT_FALSE(f.shown("Shopping List"));
        EXPECT_FALSE(f.shown(c.line));
        EXPECT_FALSE(f.shown("Back"));
        EXPECT_FALSE(f.shown("Front"));
        EXPECT_FALSE(f.object("Back")["animator"].get<bool>());
        EXPECT_FALSE(f.object("Main Camera")["behaviours"][0]["enabled"].get<bool>());
        const Json sounds = f.sounds();
        EXPECT_EQ(f.clips(sounds, "ui/fanfare"), 1);
        // One cheer out of five is played and the test does not fix which, so the counts are added
        // up and must come to exactly one.
        int cheers = 0;
        for (const char* cheer :
             {"cheers/yay", "cheers/great_job", "cheers/well_done", "cheers/wow", "cheers/super"})
            cheers += f.clips(sounds, cheer);
        EXPECT_EQ(cheers, 1);
        EXPECT_TRUE(f.object("Confetti")["playing"].get<bool>());
        EXPECT_TRUE(f.field("stop").get<bool>());
        if (c.fruit) {
            // The scale is left as it was and no bag hint comes back.
            EXPECT_TRUE(f.field("weighDone").get<bool>());
            // An ordinary full bag clears `fruitName` on reaching the cart; the one that ends the
            // scene does not.
            EXPECT_EQ(f.field("fruitName"), "apple");
            EXPECT_FALSE(f.shown("Bag Glow"));
        }
        // The next button has to appear between 55 and 65 frames after the list empties, around
        // one second at 60 frames per second.
        f.step(55);
        EXPECT_FALSE(f.shown("Next"));
        f.step(10);
        EXPECT_TRUE(f.shown("Next"));

        // From now on every touch is ignored, walking too.
        const float chef = f.x("Chef");
        // Presses something that has not been bought in this case, so that being ignored is the
        // one reason for it to stay put.
        f.down(c.fruit ? "#Shopper" : "#Sugar");
        EXPECT_TRUE(f.field("selectedItem").is_null());
        f.up();
        // The point is measured from the camera, because the fruit case has walked to the other
        // end and a fixed position would miss the view.
        f.down(Json::array({f.x("Main Camera") + 7.6f, -3.9f}));
        f.step(20);
        EXPECT_FLOAT_EQ(f.x("Chef"), chef);
        f.up();
    }
}

}  // namespace
}  // namespace market_test
