// Fruit weighed into bags: a bag onto the scale, one kind of fruit into it
// while the needle turns, the full bag into the cart.
#include <gtest/gtest.h>

#include "tests/scenes/market/MarketFixture.h"

namespace market_test {
namespace {

// The rotation reads in [0, 360), so a turn of -45 comes back as 315.
float needle(MarketFixture& f) {
    return f.object("Needle")["rotation"].get<float>();
}

/// The fixture at the fruit corner, touches counting.
struct AtTheFruit : MarketFixture {
    // Touches are ignored during the walk-in, so the intro has to end before the walk button is
    // held.
    AtTheFruit() {
        finishIntro();
        walkToTheEnd("Front");
    }
};

// The scale is the one target an empty bag has: a pass over the cart must leave the bag in the
// hand, and letting go must send it back to its rack.
TEST(MarketBags, AnEmptyBagGoesOnlyOntoTheScale) {
    AtTheFruit f;
    const Json rack = f.object("Shopper")["position"];
    f.logLines();
    f.down("#Shopper");
    EXPECT_FALSE(f.shown("Bag Glow (2)"));
    EXPECT_TRUE(f.shown("Scale Arrow"));
    EXPECT_FALSE(f.shown("Cart Arrow"));
    // Over the cart nothing happens; the drag goes on (round the scale, below it).
    f.moveHeld({14.85f, -1.6f}, 15);
    f.moveHeld(f.position("Cart"), 15);
    f.step(5);
    // An accepted drop clears `selectedItem` at once, so finding the bag still there shows that
    // the cart refused it.
    EXPECT_EQ(f.field("selectedItem")["name"], "Shopper");
    f.up();
    EXPECT_EQ(f.object("Shopper")["position"], rack);
    EXPECT_EQ(f.object("Shopper")["layer"], "Default_Layer");
    EXPECT_TRUE(f.shown("Bag Glow (2)"));
    EXPECT_FALSE(f.shown("Scale Arrow"));
    const Json lines = f.logLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back()["text"], "0") << "the reading is logged at the release";
}

// The drop is accepted while the pointer is still down: the hand is emptied and `stop` blocks
// touches until the bag has landed. Only after that may fruit go in.
TEST(MarketBags, ABagOnTheScaleSettlesThenTakesFruit) {
    AtTheFruit f;
    f.dragOnto("Shopper", "Scale");
    EXPECT_TRUE(f.field("selectedItem").is_null());
    EXPECT_TRUE(f.field("stop").get<bool>());
    EXPECT_FALSE(f.shown("Scale Arrow"));
    EXPECT_TRUE(f.shown("Front")) << "the buttons stay for this short flight";
    // 31 frames are a little over half a second at 60 frames per second, enough for the flight to
    // end.
    f.step(31);
    const engine::Vec2 scale = f.position("Scale"), bag = f.position("Shopper");
    EXPECT_NEAR(bag.x, scale.x, 1e-3f);
    // The bag comes to rest 0.1 above the scale's own position, not on it.
    EXPECT_NEAR(bag.y, scale.y + 0.1f, 1e-3f);
    EXPECT_EQ(f.object("Shopper")["layer"], "Default_Layer");
    // `temp` holds the bag being filled; it is null again once the third piece is in.
    EXPECT_EQ(f.field("temp")["name"], "Shopper");
    EXPECT_TRUE(f.field("putFruits").get<bool>());
    EXPECT_TRUE(f.field("occupied").get<bool>());
    EXPECT_FALSE(f.field("stop").get<bool>());
}

// With no bag on the scale, a fruit can be picked up but gets no drop hint, and its zone does not
// take it.
TEST(MarketBags, FruitIsRefusedWhileNoBagIsBeingFilled) {
    AtTheFruit f;
    const Json crate = f.object("Apple (2)")["position"];
    f.down("#Apple (2)");
    EXPECT_FALSE(f.shown("Drop Glow"));
    f.moveHeld(f.position("Zone 0"), 20);
    f.step(5);
    EXPECT_EQ(f.field("selectedItem")["name"], "Apple (2)");
    f.up();
    EXPECT_EQ(f.object("Apple (2)")["position"], crate);
    EXPECT_EQ(f.object("Apple (2)")["layer"], "Default_Layer");
}

// Three pieces go into a fresh bag for each case, with the needle checked after every one. The
// needle is a wrapped angle while `ang` is signed: three bananas at -25 each give 335, 310, 285 on
// the needle and -75 in `ang`.
TEST(MarketBags, TheNeedleReadsEachKindAndBagZeroTurnsFurtherForCherries) {
    struct Case {
        int bag;
        const char* kind;
        const char* tag;
        float turns[3];  ///< the needle after each piece, degrees in [0, 360)
        float reading;   ///< `ang` after the last piece
        float size;      ///< the pieces' scale in the bag
    };
    // Cherries are the odd kind. In bag 0 the needle goes on by 60 with each piece (300, 240, 180)
    // although `ang` ends at -60; in bag 1 it stays at 300 from the first piece on. Strawberries
    // are the one kind here that keeps a scale of 1 in the bag.
    const Case cases[] = {
        {0, "Cherry", "cherry", {300, 240, 180}, -60, 0.5f},
        {1, "Cherry", "cherry", {300, 300, 300}, -60, 0.5f},
        {1, "Apple", "apple", {345, 330, 315}, -45, 0.5f},
        {2, "Strawberry", "strawberry", {345, 330, 315}, -45, 1.0f},
        {3, "Banana", "banana", {335, 310, 285}, -75, 0.5f},
    };
    // Drawing orders start nine apart per bag and rise by one per piece, so the third strawberry
    // in bag 2 is drawn at 41 + 3 - 1 = 43.
    const int firstOrder[] = {23, 32, 41, 50};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " in bag " + std::to_string(c.bag));
        AtTheFruit f;
        f.putOnScale(bagName(c.bag));
        for (int n = 1; n <= 3; ++n) {
            const std::string p = piece(c.kind, n);
            f.putInBag(p, c.bag);
            EXPECT_NEAR(needle(f), c.turns[n - 1], 0.05f) << p;
            EXPECT_EQ(f.object(p)["parent"], "Place (" + std::to_string(n) + ")");
            EXPECT_EQ(f.object(p)["order"], firstOrder[c.bag] + n - 1);
            EXPECT_NEAR(f.object(p)["scale"][0].get<float>(), c.size, 1e-3f);
            EXPECT_EQ(f.field("fruitName"), c.tag);
        }
        // This compares the signed reading, so it is -45 where the needle shows 315.
        EXPECT_FLOAT_EQ(f.field("ang").get<float>(), c.reading);
    }
}

// Bag 0 logs the reading on both sides of a weighing: the first apple gives 0 and -15, the second
// -15 and -30. That is why -15 appears twice. Bag 1 logs nothing for the same two apples.
TEST(MarketBags, AnAppleInBagZeroLogsTheReadingBeforeAndAfter) {
    for (int bag : {0, 1}) {
        SCOPED_TRACE(bag);
        AtTheFruit f;
        f.putOnScale(bagName(bag));
        f.logLines();
        f.putInBag("Apple (1)", bag);
        f.putInBag("Apple (2)", bag);
        std::vector<std::string> texts;
        for (const Json& line : f.logLines())
            texts.push_back(line["text"].get<std::string>());
        if (bag == 0)
            EXPECT_EQ(texts, (std::vector<std::string>{"0", "-15", "-15", "-30"}));
        else
            EXPECT_TRUE(texts.empty());
    }
}

// The kind is fixed by a piece that lands in the bag, not by one that is merely picked up: the
// first apple is lifted and released, and the drop hint goes out with it.
TEST(MarketBags, TheFirstPieceFixesTheKindAndAnotherKindIsRefused) {
    AtTheFruit f;
    f.putOnScale("Shopper (1)");
    f.down("#Apple (1)");
    EXPECT_TRUE(f.shown("Drop Glow")) << "an empty bag takes any kind";
    f.up();
    EXPECT_FALSE(f.shown("Drop Glow"));
    f.putInBag("Apple (1)", 1);

    // The crate position is taken before the pick-up, since a refused fruit has to return exactly
    // there.
    const Json crate = f.object("Cherry (2)")["position"];
    f.down("#Cherry (2)");
    EXPECT_FALSE(f.shown("Drop Glow"));
    f.moveHeld(f.position("Zone 1"), 20);
    f.step(5);
    EXPECT_EQ(f.field("selectedItem")["name"], "Cherry (2)") << "refused, the drag goes on";
    f.up();
    EXPECT_EQ(f.object("Cherry (2)")["position"], crate);
    // `num` counts the pieces in the bag, so the refused cherry leaves it at the one apple.
    EXPECT_EQ(f.field("num"), 1);

    // A second piece of the fixed kind is still welcome, which the drop hint shows.
    f.down("#Apple (2)");
    EXPECT_TRUE(f.shown("Drop Glow"));
    f.up();
}

// All four bags show the drop hint at the pick-up. One small move separates them: bags 0 and 1
// keep it until the fruit is taken, bags 2 and 3 lose it straight away.
TEST(MarketBags, BagsTwoAndThreeHideTheDropHintAsSoonAsTheFruitMoves) {
    for (int bag = 0; bag < 4; ++bag) {
        SCOPED_TRACE(bag);
        AtTheFruit f;
        f.putOnScale(bagName(bag));
        f.down("#Banana (1)");
        EXPECT_TRUE(f.shown("Drop Glow"));
        f.moveTo(Json::array({6.0, 0.0}));
        EXPECT_EQ(f.shown("Drop Glow"), bag < 2);
        f.moveHeld(f.position("Zone " + std::to_string(bag)), 10);
        EXPECT_FALSE(f.shown("Drop Glow"));
        // The fruit is taken on reaching the zone, before the pointer is released.
        EXPECT_TRUE(f.field("selectedItem").is_null());
        f.up();
    }
}

// A bag that is being filled locks both ways: another bag cannot join it on the scale, and it
// cannot leave for the cart before it is full.
TEST(MarketBags, WhileABagIsFilledNoBagGoesAnywhere) {
    AtTheFruit f;
    f.putOnScale("Shopper (2)");
    const Json rack = f.object("Shopper (3)")["position"];
    f.down("#Shopper (3)");
    EXPECT_FALSE(f.shown("Scale Arrow"));
    f.moveHeld(f.position("Scale"), 20);
    f.step(3);
    EXPECT_EQ(f.field("selectedItem")["name"], "Shopper (3)");
    f.up();
    EXPECT_EQ(f.object("Shopper (3)")["position"], rack);

    // The bag's place to return to is now its seat on the scale, not the rack it came from.
    const Json seat = f.object("Shopper (2)")["position"];
    f.down("#Shopper (2)");
    f.moveHeld(f.position("Cart"), 20);
    f.step(3);
    EXPECT_EQ(f.field("selectedItem")["name"], "Shopper (2)");
    f.up();
    EXPECT_EQ(f.object("Shopper (2)")["position"], seat);
    EXPECT_TRUE(f.field("putFruits").get<bool>());
    EXPECT_FALSE(f.shown("Bag Glow")) << "no bag hint while the scale is busy";
}

// Follows one bag from its third piece to the cart. Filling it ends the weighing and sets
// `weighDone`, but `occupied`, `fruitName` and `ang` are checked as cleared only after the cart
// has taken the bag, so the scale stays reserved in between.
TEST(MarketBags, AFullBagWaitsOnTheScaleForTheCartOnly) {
    AtTheFruit f;
    f.putOnScale("Shopper (3)");
    f.putInBag("Apple (1)", 3);
    f.putInBag("Apple (2)", 3);
    // The result is dropped so that the chime counted below belongs to the third apple and not to
    // an earlier step.
    f.sounds();
    f.putInBag("Apple (3)", 3);
    EXPECT_TRUE(f.field("weighDone").get<bool>());
    EXPECT_FALSE(f.field("putFruits").get<bool>());
    EXPECT_TRUE(f.field("temp").is_null());
    EXPECT_EQ(f.field("num"), 0);
    EXPECT_EQ(f.field("count"), Json::array({0, 0, 0, 0}));
    // Entry k of `emptyBag` belongs to bag k, so filling bag 3 clears the last one.
    EXPECT_EQ(f.field("emptyBag"), Json::array({true, true, true, false}));
    EXPECT_EQ(f.clips(f.sounds(), "ui/chime"), 1);
    EXPECT_NEAR(f.x("Sparkle"), f.x("Scale"), 1e-3f);
    EXPECT_TRUE(f.field("fruits").size() == 9u);

    // No other bag goes onto the scale.
    const Json rack = f.object("Shopper")["position"];
    f.down("#Shopper");
    EXPECT_FALSE(f.shown("Cart Arrow"));
    f.moveHeld(f.position("Scale"), 20);
    EXPECT_EQ(f.field("selectedItem")["name"], "Shopper");
    f.up();
    EXPECT_EQ(f.object("Shopper")["position"], rack);

    // Lifting the full bag turns the needle to zero; letting go turns it back.
    f.down("#Shopper (3)");
    EXPECT_TRUE(f.shown("Cart Arrow"));
    f.step(16);
    EXPECT_NEAR(needle(f), 0.0f, 0.05f);
    f.up();
    f.step(16);
    // Three apples weigh -45 in all, which the needle shows as 360 - 45 = 315.
    EXPECT_NEAR(needle(f), 315.0f, 0.05f);

    f.dragOnto("Shopper (3)", "Cart");
    EXPECT_FALSE(f.shown("Back"));
    f.waitIdle(150);
    EXPECT_EQ(f.object("Shopper (3)")["parent"], "Place (1)");
    EXPECT_EQ(f.object("Apple (1)")["layer"], "Character_Layer");
    // The struck line follows the kind of fruit, not the bag: apples strike "Item (9)" from bag 3
    // here, and from bag 1 in the end-of-scene test.
    EXPECT_FALSE(f.shown("Item (9)"));
    EXPECT_TRUE(f.shown("Item (8)"));
    EXPECT_EQ(f.field("checkList").size(), 11u);
    EXPECT_EQ(f.field("items").size(), 11u);
    const Json glows = f.field("itemIndicator");
    ASSERT_EQ(glows.size(), 4u);
    EXPECT_EQ(glows[0]["name"], "Bag Glow");
    EXPECT_EQ(glows[1]["name"], "Bag Glow (1)");
    EXPECT_EQ(glows[2]["name"], "Bag Glow (2)");
    // The used bag's hint becomes null in its slot and the list keeps its four entries, so code
    // walking through it has to expect a null.
    EXPECT_EQ(glows[3], nullptr);
    EXPECT_TRUE(f.shown("Bag Glow"));
    EXPECT_FALSE(f.field("weighDone").get<bool>());
    EXPECT_FALSE(f.field("occupied").get<bool>());
    EXPECT_EQ(f.field("fruitName"), "");
    EXPECT_FLOAT_EQ(f.field("ang").get<float>(), 0.0f);
    EXPECT_TRUE(f.shown("Back"));

    // The fruit rides along with the cart.
    const float apple = f.x("Apple (1)");
    // Nine frames of walking back must carry the cart, and the apple inside the bag inside it,
    // more than half a unit to the left.
    f.down("#Back");
    f.step(9);
    f.up();
    EXPECT_LT(f.x("Apple (1)"), apple - 0.5f);
}

}  // namespace
}  // namespace market_test
