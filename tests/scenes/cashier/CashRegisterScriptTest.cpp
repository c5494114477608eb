// The checkout played through the pointer: scanning, the card, the PIN pad
// and the receipt.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "tests/scenes/cashier/CashierFixture.h"

namespace cashier_test {
namespace {

// The hand follows what can be done next: it goes while the scanner is held, returns after a
// release that scanned nothing, and stays away once the last tag is scanned.
TEST(CashierHints, TheHandPointsAtTheScannerFromTheStartAndAScannedTagLooksDone) {
    CashierFixture f;
    EXPECT_TRUE(f.shown("Hint Hand")) << "from the first moment, not after a wait";
    const engine::Vec2 hand = f.position("Hint Hand"), scanner = f.position("Scanner Machine");
    EXPECT_NEAR(hand.x, scanner.x, 1e-3f);
    EXPECT_LT(hand.y, scanner.y) << "under the scanner, pointing up at it";

    f.down("#Scanner Machine");
    f.step();
    EXPECT_FALSE(f.shown("Hint Hand")) << "the scanner is in the child's hand";
    f.up();
    f.step(2);
    EXPECT_TRUE(f.shown("Hint Hand"));

    EXPECT_EQ(f.object("Tag (0)")["sprite"], "cashier/price_tag");
    // scanTag steps 150 frames after the release, so the scan's move and wait are over and the
    // hand may be expected again below.
    f.scanTag("Tag (0)");
    EXPECT_EQ(f.object("Tag (0)")["sprite"], "cashier/price_tag_scanned");
    EXPECT_EQ(f.object("Tag (1)")["sprite"], "cashier/price_tag") << "the others still to do";
    EXPECT_TRUE(f.shown("Hint Hand")) << "back once touches work again";

    f.scanAll();
    EXPECT_FALSE(f.shown("Hint Hand")) << "paying is next: no hand on the scanner";
}

TEST(CashierScan, EachTagScansOnceAndTheTotalStaysInRange) {
    CashierFixture f;
    // The count is taken before the first scan because a scanned tag leaves this list; the checks
    // below compare the shrinking list with n.
    const std::size_t n = f.field("tags").size();
    ASSERT_EQ(n, 4u);

    int previous = 0;
    for (std::size_t scanned = 1; scanned <= n; ++scanned) {
        // The front of the list is the next tag to scan, since the one scanned in the last round
        // has been removed from it.
        const std::string tag = f.field("tags")[0]["name"].get<std::string>();
        f.scanTag(tag);
        const int sum = f.field("sum").get<int>();
        // One tag adds between 3 and 9 to the sum, so the four together must end between 12 and
        // 36, which is checked again after the loop.
        EXPECT_GE(sum - previous, 3);
        EXPECT_LE(sum - previous, 9);
        previous = sum;
        EXPECT_EQ(f.value("#Amount.text").get<std::string>(), std::to_string(sum));
        EXPECT_EQ(f.field("tags").size(), n - scanned);
        for (const Json& left : f.field("tags"))
            EXPECT_NE(left["name"].get<std::string>(), tag);
        if (scanned < n) {
            EXPECT_EQ(f.field("barindicators").size(), n - scanned);
        }
        // Bringing the window over a scanned tag again scans nothing.
        if (scanned < n) {
            // The tag's object still has a position to drag to although it has left the list, so
            // this drag really passes over it and must leave the sum as it was.
            f.scanTag(tag);
            EXPECT_EQ(f.field("sum").get<int>(), sum);
            EXPECT_FALSE(f.field("stop").get<bool>());
        }
    }
    EXPECT_GE(previous, 3 * static_cast<int>(n));
    EXPECT_LE(previous, 9 * static_cast<int>(n));
    ASSERT_TRUE(f.driver.until("CashRegisterScript.popUpOn", true, 200)["ok"].get<bool>());
    EXPECT_TRUE(f.shown("Card Machine PopUp"));
    EXPECT_TRUE(f.shown("Key 5"));
    EXPECT_FALSE(f.value("#Key 5.interactable").get<bool>());
    // After the last scan the scanner is on Default_Layer, a different name from the Default that
    // a failed drag leaves it on, and it is back at its resting position.
    EXPECT_EQ(f.value("#Scanner Machine.layer"), "Default_Layer");
    EXPECT_EQ(f.value("#Scanner Machine.position"), f.field("prePosition"));
}

TEST(CashierScan, TwoTagsUnderTheWindowScanTheLowerIndex) {
    // Tag (2) is moved onto Tag (0): one drag reaches both in the same frame.
    CashierFixture f([](Json& doc) {
        // The position is found in a first pass and written in a second, so the edit works
        // whichever of the two tags comes first in the document.
        Json pos;
        for (auto& o : doc["objects"])
            if (o["name"] == "Tag (0)")
                pos = o["position"];
        for (auto& o : doc["objects"])
            if (o["name"] == "Tag (2)")
                o["position"] = pos;
    });
    f.scanTag("Tag (0)");
    const Json left = f.field("tags");
    // One drag takes one tag: three are left of four although the window reached two of them
    // together.
    ASSERT_EQ(left.size(), 3u);
    EXPECT_EQ(left[0]["name"], "Tag (1)");
    EXPECT_EQ(left[1]["name"], "Tag (2)");
    // The indicator of Tag (0) went with it, so the lists stay paired.
    EXPECT_EQ(f.field("barindicators")[1]["name"], "Tag Arrow (2)");
}

TEST(CashierScan, TouchesDuringAScanAreIgnored) {
    CashierFixture f;
    // The drag is played by hand because scanTag would step through the very two seconds in which
    // touches must be ignored.
    f.driver.pointer("down", "#Scanner Machine");
    f.moveHeld({1.2f + 1.21f, -4.4f}, 10);
    f.moveHeld({1.2f + 1.21f, -2.4f}, 6);
    f.driver.pointer("up");
    ASSERT_TRUE(f.field("stop").get<bool>());
    // The release has set stop, but the tag leaves the list later, so all four are still there at
    // this moment.
    ASSERT_EQ(f.field("tags").size(), 4u);  // still moving over it
    // During the 1 s move and during the 1 s wait after it.
    for (int wait : {20, 70}) {
        f.step(wait);
        f.driver.pointer("down", "#Scanner Machine");
        EXPECT_TRUE(f.field("selectedItem").is_null()) << "after " << wait;
        f.driver.pointer("up");
    }
    f.step(60);
    EXPECT_FALSE(f.field("stop").get<bool>());
    f.driver.pointer("down", "#Scanner Machine");
    EXPECT_EQ(f.field("selectedItem")["name"], "Scanner Machine");
}

TEST(CashierDrag, AFailedDragLeavesEachItemOnItsLayerWithItsAnimationOff) {
    CashierFixture f;
    // Old log lines are dropped first, so that the line looked for below can come from this drag
    // alone.
    engine::log::clearKept();
    const Json rest = f.value("#Scanner Machine.position");
    // The last argument keeps the pointer down after the drag, which lets the layer and the arrow
    // be checked while the scanner is still held.
    f.driver.drag("#Scanner Machine", Json::array({3.9, 3.5}), 20, false);  // past no tag
    EXPECT_EQ(f.value("#Scanner Machine.layer"), "PopUpDrag_Layer");
    EXPECT_TRUE(f.shown("Tag Arrow (0)"));
    f.driver.pointer("up");
    // No frame is stepped between the release and these checks: a failed drag puts the scanner
    // back at once, without the slow move that follows a scan.
    EXPECT_EQ(f.value("#Scanner Machine.position"), rest);
    EXPECT_EQ(f.value("#Scanner Machine.layer"), "Default");
    EXPECT_EQ(f.value("#Scan Light.layer"), "Default");
    EXPECT_FALSE(f.value("#Scanner Machine.animator").get<bool>());
    EXPECT_FALSE(f.shown("Tag Arrow (0)"));
    // With stop still false a failed drag blocks no touches, unlike a scan.
    EXPECT_FALSE(f.field("stop").get<bool>());
    bool traced = false;
    const Json log = f.driver.handle({{"cmd", "log"}});
    for (const Json& line : log["lines"])
        traced = traced || line["text"] == "here";
    EXPECT_TRUE(traced);

    // The animation comes back with the next scan, not before.
    f.step(120);
    EXPECT_FALSE(f.value("#Scanner Machine.animator").get<bool>());
    f.scanTag("Tag (0)");
    EXPECT_TRUE(f.value("#Scanner Machine.animator").get<bool>());

    f.scanAll();
    EXPECT_TRUE(f.value("#Card.animator").get<bool>());
    const Json cardRest = f.value("#Card.position");
    // The card follows the same rules as the scanner, except that it returns to PopUp_Layer, the
    // layer it has inside the card machine's pop-up.
    f.driver.drag("#Card", Json::array({-4, 3}), 20, false);
    EXPECT_TRUE(f.shown("Slot Arrow"));
    f.driver.pointer("up");
    EXPECT_EQ(f.value("#Card.position"), cardRest);
    EXPECT_EQ(f.value("#Card.layer"), "PopUp_Layer");
    EXPECT_FALSE(f.value("#Card.animator").get<bool>());
    EXPECT_FALSE(f.shown("Slot Arrow"));
}

TEST(CashierCard, WhereverTheCardTouchesTheSlotItIsPlacedThenRises) {
    // Three ways in: straight from below, from the left, from the right.
    using Route = std::vector<engine::Vec2>;
    // The points are places for the card itself, which moveHeld reaches whatever spot the pointer
    // grabbed it by. They stop short of the slot; the last leg after the loop is shared.
    for (const Route& route : {Route{{-4.4f, -4.6f}, {-0.02f, -4.6f}}, Route{{-3.4f, -2.2f}},
                               Route{{-4.4f, 1.5f}, {3.4f, 1.5f}, {3.4f, -2.9f}}}) {
        CashierFixture f;
        f.scanAll();
        f.driver.pointer("down", "#Card");
        for (engine::Vec2 waypoint : route)
            f.moveHeld(waypoint, 12, "Card");
        ASSERT_FALSE(f.field("selectedItem").is_null());  // not yet at the slot
        f.moveHeld({-0.02f, -2.75f}, 12, "Card");
        Json at = f.value("#Card.position");
        // The card must sit at the same place for all three routes, not where the pointer pulled
        // it. The route sizes are 2, 1 and 3, so the printed number tells which one failed.
        EXPECT_NEAR(at[0].get<float>(), -0.02f, 1e-4) << route.size();
        EXPECT_NEAR(at[1].get<float>(), -3.62f, 1e-4) << route.size();
        EXPECT_EQ(f.value("#Card.layer"), "PopUp_Layer");
        f.driver.pointer("up");
        ASSERT_TRUE(f.driver.until("CashRegisterScript.cardInserted", true, 200)["ok"].get<bool>());
        at = f.value("#Card.position");
        // The card has risen by 2 units, from -3.62 to -1.62, before the PIN texts and the keys
        // are expected.
        EXPECT_NEAR(at[1].get<float>(), -1.62f, 1e-4);
        EXPECT_TRUE(f.shown("PIN Label"));
        EXPECT_TRUE(f.shown("PIN Stars"));
        EXPECT_TRUE(f.shown("PIN Hint"));
        EXPECT_TRUE(f.value("#Key 0.interactable").get<bool>());
    }
}

// One row of key presses and what must be on screen right after the last of them.
struct PinCase {
    const char* keys;  ///< digits, 'C' for Clear, 'K' for Ok
    const char* stars;
    bool wrongShown;
    bool accepted;
};

class CashierPin : public ::testing::TestWithParam<PinCase> {};

TEST_P(CashierPin, TheNumberPadTypesAndChecks) {
    const PinCase& c = GetParam();
    CashierFixture f;
    f.scanAll();
    f.insertCard();
    const std::string pin = f.field("pinNumber").get<std::string>();
    for (const char* k = c.keys; *k; ++k) {
        // P types the PIN that this run of the scene holds, so a row can ask for the right number
        // without knowing it. "P5CPK" fills four digits, has the 5 ignored, clears them, then
        // enters the PIN again and confirms it.
        if (*k == 'C')
            f.press("Clear");
        else if (*k == 'K')
            f.press("Ok");
        else if (*k == 'P')
            f.typePin(pin);
        else
            f.press(std::string(1, *k));
    }
    // Ok empties the entry whether it was right or wrong, which is why the rows ending in K expect
    // no stars.
    EXPECT_EQ(f.value("#PIN Stars.text"), c.stars);
    EXPECT_EQ(f.shown("Wrong PIN"), c.wrongShown);
    EXPECT_EQ(f.shown("Thank You"), c.accepted);
    EXPECT_EQ(f.shown("PIN Hint"), !c.accepted);
    // A wrong entry locks the keys while its message shows. After 70 frames the message is gone
    // and the keys answer, and the right PIN can be typed without pressing Clear first.
    if (c.wrongShown) {
        EXPECT_FALSE(f.value("#Key 1.interactable").get<bool>());
        f.step(70);
        EXPECT_FALSE(f.shown("Wrong PIN"));
        EXPECT_TRUE(f.shown("PIN Label"));
        EXPECT_TRUE(f.value("#Key 1.interactable").get<bool>());
        f.typePin(pin);
        f.press("Ok");
        EXPECT_TRUE(f.shown("Thank You"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Entries, CashierPin,
    ::testing::Values(PinCase{"12", "**", false, false},       // typing shows stars
                      PinCase{"98765", "****", false, false},  // a fifth digit is ignored
                      PinCase{"123C", "", false, false},       // Clear empties the entry
                      PinCase{"K", "", true, false},           // Ok with nothing typed is wrong
                      PinCase{"1111K", "", true, false},       // a wrong PIN
                      PinCase{"P5CPK", "", false, true},       // Clear, then the right PIN
                      PinCase{"PK", "", false, true}));        // the right PIN

TEST(CashierReceipt, TakingTheReceiptEndsTheScene) {
    CashierFixture f;
    f.scanAll();
    f.insertCard();
    f.typePin(f.field("pinNumber").get<std::string>());
    // Reading the sounds also empties the list, so the events read later begin with the press on
    // Ok.
    f.driver.handle({{"cmd", "sounds"}});
    f.press("Ok");
    EXPECT_FALSE(f.value("#Key 1.interactable").get<bool>());
    ASSERT_TRUE(f.driver.until("CashRegisterScript.takeSlip", true, 200)["ok"].get<bool>());
    EXPECT_TRUE(f.shown("Receipt Hand"));
    bool looped = false, stopped = false;
    const Json payingSounds = f.driver.handle({{"cmd", "sounds"}});
    for (const Json& e : payingSounds["events"]) {
        // The hum has to start and also stop before the receipt can be taken; a loop left running
        // would fail the second flag.
        looped = looped || (e["kind"] == "loop" && e["clip"] == "loops/hum");
        stopped = stopped || e["kind"] == "stopLoop";
    }
    EXPECT_TRUE(looped);
    EXPECT_TRUE(stopped);

    ASSERT_TRUE(f.driver.tap("#Receipt")["ok"].get<bool>());
    EXPECT_FALSE(f.shown("Receipt"));
    EXPECT_FALSE(f.shown("Receipt Hand"));
    // Taking the receipt sets stop again, and the next button follows after a delay, not in the
    // same moment.
    EXPECT_TRUE(f.field("stop").get<bool>());
    EXPECT_FALSE(f.shown("Next"));
    ASSERT_TRUE(f.driver.until("#Next.active", true, 150)["ok"].get<bool>());
    EXPECT_FALSE(f.shown("Card Machine PopUp"));
    EXPECT_FALSE(f.shown("Key 1"));
    bool fanfare = false, cheer = false;
    const Json endSounds = f.driver.handle({{"cmd", "sounds"}});
    for (const Json& e : endSounds["events"]) {
        fanfare = fanfare || e["clip"] == "ui/fanfare";
        // The type is tested first because get would throw on a clip that is not a string. Finding
        // "cheers/" at position 0 means the clip name starts with it, so whichever cheer was
        // picked will do.
        cheer = cheer ||
                (e["clip"].is_string() && e["clip"].get<std::string>().rfind("cheers/", 0) == 0);
    }
    EXPECT_TRUE(fanfare);
    EXPECT_TRUE(cheer);
}

}  // namespace
}  // namespace cashier_test
