// The glow that shows a child what to take next.
#include <gtest/gtest.h>

#include "tests/scenes/market/MarketFixture.h"

namespace market_test {
namespace {

// Cuts `items` and `checkList` to the four bags and the four fruit lines together, leaving no
// goods for the glow to point at first.
void fruitOnly(Json& doc) {
    for (Json& o : doc["objects"])
        if (o["name"] == "Controller") {
            Json& fields = o["behaviours"][0]["fields"];
            fields["items"] = Json::array({"Shopper", "Shopper (1)", "Shopper (2)", "Shopper (3)"});
            fields["checkList"] =
                Json::array({"Shopping List/Item (8)", "Shopping List/Item (9)",
                             "Shopping List/Item (10)", "Shopping List/Item (11)"});
        }
}

// A hidden glow counts as being nowhere, even if its last position happens to match; otherwise
// both axes must agree to within 0.001.
bool glowAt(MarketFixture& f, const std::string& thing) {
    if (!f.shown("Next Glow"))
        return false;
    const engine::Vec2 g = f.position("Next Glow"), t = f.position(thing);
    return std::abs(g.x - t.x) < 1e-3f && std::abs(g.y - t.y) < 1e-3f;
}

TEST(MarketHints, TheGlowShowsTheNextGoodAndHidesWhileSomethingIsHeld) {
    MarketFixture f;
    EXPECT_FALSE(f.shown("Next Glow")) << "not during the walk-in";
    f.finishIntro();
    // The hint is brought up to date by a frame, so one has to run after touches are freed.
    f.step();
    EXPECT_TRUE(glowAt(f, "Flour"));
    f.down("#Sugar");
    EXPECT_FALSE(f.shown("Next Glow"));
    f.up();
    f.putInCart("Flour");
    f.step();
    EXPECT_TRUE(glowAt(f, "Sugar"));
}

TEST(MarketHints, EveryHintAndWalkButtonHidesWhileTouchesAreBlockedAndComesBack) {
    MarketFixture f;
    f.finishIntro();
    f.step();
    ASSERT_TRUE(f.shown("Next Glow"));
    ASSERT_TRUE(f.shown("Bag Glow"));
    ASSERT_TRUE(f.shown("Front"));
    f.dragOnto("Flour", "Cart");
    int blockedFrames = 0;
    // The cap of 400 frames keeps the loop from running forever should `stop` never clear.
    while (f.field("stop").get<bool>() && blockedFrames < 400) {
        ++blockedFrames;
        for (const char* hint :
             {"Next Glow", "Bag Glow", "Bag Glow (1)", "Cart Arrow", "Front", "Back"})
            ASSERT_FALSE(f.shown(hint))
                << hint << " invites while touches are ignored, frame " << blockedFrames;
        f.step();
    }
    // Also proves that the loop did its checks: had `stop` been clear from the start, no frame
    // would have been looked at.
    EXPECT_GT(blockedFrames, 60) << "the item's two moves take their time";
    f.step();
    EXPECT_TRUE(f.shown("Next Glow")) << "back as soon as touches work";
    EXPECT_TRUE(glowAt(f, "Sugar"));
    EXPECT_TRUE(f.shown("Bag Glow"));
    EXPECT_TRUE(f.shown("Front"));
}

// With the goods gone, the glow goes through the fruit steps in order: nothing while the bags show
// their own hints, a first fruit for the empty bag, the next piece of the chosen kind, and finally
// the bag itself.
TEST(MarketHints, ThenAFruitTheBagTakesThenTheFullBag) {
    MarketFixture f({.edit = fruitOnly});
    f.finishIntro();
    f.walkToTheEnd("Front");
    EXPECT_FALSE(f.shown("Next Glow")) << "the bags glow on their own";
    f.putOnScale("Shopper (2)");
    f.step();
    EXPECT_TRUE(glowAt(f, "Cherry (1)")) << "an empty bag takes any kind still on the list";
    f.putInBag("Apple (1)", 2);
    f.step();
    // The apple has fixed the kind, so the glow leaves the cherry and moves to the next apple not
    // yet used.
    EXPECT_TRUE(glowAt(f, "Apple (2)"));
    f.putInBag("Apple (2)", 2);
    f.putInBag("Apple (3)", 2);
    f.step();
    // The third piece fills the bag, and what is left to do is take it to the cart.
    EXPECT_TRUE(glowAt(f, "Shopper (2)"));
}

}  // namespace
}  // namespace market_test
