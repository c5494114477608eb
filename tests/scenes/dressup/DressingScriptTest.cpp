// The dress-up scene played through the pointer: drops on the chef's slots,
// the snap-back, the count of dressed slots, the next button and the choices
// that the final scene reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/SceneManager.h"
#include "flow/autoplay/ScenePlayer.h"
#include "scenes/dressup/DressingScript.h"
#include "tests/scenes/dressup/DressupFixture.h"
#include "tests/support/SceneMonkey.h"

namespace dressup_test {
namespace {

bool hasEvent(const Json& events, const std::string& kind, const std::string& clip = "") {
    for (const Json& e : events)
        if (e["kind"] == kind && (clip.empty() || e["clip"] == clip))
            return true;
    return false;
}

int countEvents(const Json& events, const std::string& clip) {
    int n = 0;
    for (const Json& e : events)
        n += e["clip"] == clip;
    return n;
}

TEST(DressUpScene, StartsPlayableWithTheCameraAndSingleTouch) {
    DressupFixture f;
    f.t->input().multiTouch = true;  // as the main menu leaves it
    f.enterScene();
    const Json state = f.driver.state();
    EXPECT_FLOAT_EQ(state["aspect"].get<float>(), 1.7708334f);
    EXPECT_FALSE(state["multiTouch"].get<bool>());
    EXPECT_FALSE(f.field("stop").get<bool>());
    EXPECT_EQ(f.field("count"), 0);
    EXPECT_FALSE(f.object("Next")["active"].get<bool>());
    // At least four choices on the racks for every slot.
    for (const char* rack : {"dresses", "hats", "aprons", "shoes"})
        EXPECT_GE(f.field(rack).size(), 4u) << rack;
    EXPECT_EQ(f.field("shoeSprite").size(), f.field("shoes").size());
}

struct WornLook {
    const char* item;
    const char* slot;
    const char* stored;
    int index;
    const char* sprite;
};

TEST(DressUpDrop, EachSlotWearsItsLookAndRemembersTheChoice) {
    // Hats, shirts and aprons wear the rack picture; the shoe slot wears the
    // pair drawn for that shoe, never the single shoe from the rack.
    const std::vector<WornLook> cases = {
        {"Hat (3)", "Hat", "hatNum", 2, "outfits/hat_3"},
        {"Shirt (4)", "Shirt", "shirtNum", 3, "outfits/shirt_4"},
        {"Apron (1)", "Apron", "apronNum", 0, "outfits/apron_1"},
        {"Shoes (1)", "Shoes", "shoesNum", 0, "outfits/shoes_1_worn"},
        {"Shoes (2)", "Shoes", "shoesNum", 1, "outfits/shoes_2_worn"},
        {"Shoes (3)", "Shoes", "shoesNum", 2, "outfits/shoes_3_worn"},
        {"Shoes (4)", "Shoes", "shoesNum", 3, "outfits/shoes_4_worn"},
    };
    for (const WornLook& c : cases) {
        SCOPED_TRACE(c.item);
        DressupFixture f;
        f.sounds();
        f.dropOnChef(c.item, c.slot);
        EXPECT_EQ(f.object(c.slot)["sprite"], c.sprite);
        EXPECT_EQ(f.field(c.stored), c.index);
        EXPECT_EQ(f.field("count"), 1);
        // The task effect at the slot.
        const Json events = f.sounds();
        EXPECT_TRUE(hasEvent(events, "effect", "ui/click"));
        EXPECT_TRUE(hasEvent(events, "effect", "ui/chime"));
        EXPECT_EQ(f.value("#Sparkle.position"), f.object(c.slot)["position"]);
        EXPECT_TRUE(f.value("#Sparkle.playing").get<bool>());
    }
}

TEST(DressUpDrop, ASecondShirtChangesTheLookButDoesNotCountAgain) {
    DressupFixture f;
    f.dropOnChef("Shirt (1)", "Shirt");
    EXPECT_EQ(f.field("count"), 1);
    EXPECT_EQ(f.field("shirtNum"), 0);
    f.dropOnChef("Shirt (3)", "Shirt");
    EXPECT_EQ(f.object("Shirt")["sprite"], "outfits/shirt_3");
    EXPECT_EQ(f.field("shirtNum"), 2);
    EXPECT_EQ(f.field("count"), 1);
    EXPECT_EQ(f.field("itemUsed"), Json::array({true, false, false, false}));
}

TEST(DressUpDrop, ADroppedItemReturnsStillAReleasedOneReturnsBreathing) {
    DressupFixture f;
    const Json rack = f.object("Hat (2)")["position"];

    f.dropOnChef("Hat (2)", "Hat");
    Json hat = f.object("Hat (2)");
    EXPECT_EQ(hat["position"], rack);
    EXPECT_EQ(hat["layer"], "Default_Layer");
    EXPECT_FALSE(hat["animator"].get<bool>());
    EXPECT_TRUE(f.field("selectedItem").is_null());
    EXPECT_FALSE(f.field("stop").get<bool>());

    // Carried, it is drawn above the rest; let go away from the chef, it goes
    // back exactly, breathing again, and any loop stops.
    f.driver.pointer("down", "#Hat (2)");
    f.driver.pointer("move", Json::array({-4.0, -3.5}));
    hat = f.object("Hat (2)");
    EXPECT_EQ(hat["layer"], "Drag_Layer");
    EXPECT_TRUE(f.field("stop").get<bool>());
    f.sounds();
    f.driver.pointer("up");
    hat = f.object("Hat (2)");
    EXPECT_EQ(hat["position"], rack);
    EXPECT_EQ(hat["layer"], "Default_Layer");
    EXPECT_TRUE(hat["animator"].get<bool>());
    EXPECT_TRUE(hasEvent(f.sounds(), "stopLoop"));
    EXPECT_FALSE(f.field("stop").get<bool>());
    EXPECT_EQ(f.field("count"), 1);
}

TEST(DressUpDrop, AnItemOnTheWrongSlotIsNotWorn) {
    DressupFixture f;
    // A hat held over the shoes is tested only against the hat slot.
    f.dropAt("Hat (1)", f.object("Shoes")["position"]);
    EXPECT_EQ(f.object("Shoes")["sprite"], "chef/shoes_plain");
    EXPECT_EQ(f.field("hatNum"), -1);
    EXPECT_EQ(f.field("count"), 0);
}

TEST(DressUpPress, ItemsUnderOneAnotherPickOnlyTheLaterRack) {
    // Shirts are scanned before hats: with a hat hung over a shirt the hat
    // is taken, and the shirt under it is left as it was.
    DressupFixture f([](Json& doc) {
        Json at;
        for (auto& o : doc["objects"])
            if (o["name"] == "Shirt (1)")
                at = o["position"];
        for (auto& o : doc["objects"])
            if (o["name"] == "Hat (1)")
                o["position"] = at;
    });
    f.sounds();
    f.driver.pointer("down", "#Shirt (1)");
    EXPECT_EQ(f.field("selectedItem")["name"], "Hat (1)");
    EXPECT_EQ(f.field("num"), 0);
    const Json shirt = f.object("Shirt (1)");
    EXPECT_EQ(shirt["layer"], "Default_Layer");
    EXPECT_TRUE(shirt["animator"].get<bool>());
    EXPECT_EQ(countEvents(f.sounds(), "ui/click"), 1);
    f.driver.pointer("up");
}

struct Completion {
    int maxItemNumber;
    bool shown;
};

TEST(DressUpCompletion, TheNextButtonComesOneSecondAfterTheLastNeededSlot) {
    for (const Completion c : {Completion{4, true}, Completion{5, false}, Completion{9, false}}) {
        SCOPED_TRACE(c.maxItemNumber);
        DressupFixture f([&](Json& doc) {
            for (auto& o : doc["objects"])
                if (o["name"] == "Controller")
                    o["behaviours"][0]["fields"]["maxItemNumber"] = c.maxItemNumber;
        });
        f.dropOnChef("Hat (1)", "Hat");
        f.dropOnChef("Shirt (1)", "Shirt");
        f.dropOnChef("Apron (1)", "Apron");
        // The last slot is dressed in one step straight onto it.
        f.driver.pointer("down", "#Shoes (2)");
        f.driver.pointer("move", "#Shoes");
        ASSERT_EQ(f.field("count"), 4);
        f.driver.pointer("up");
        f.step(52);
        EXPECT_FALSE(f.object("Next")["active"].get<bool>());
        f.step(12);
        EXPECT_EQ(f.object("Next")["active"].get<bool>(), c.shown);
        // Dressing goes on working afterwards and counts no more.
        f.dropOnChef("Hat (4)", "Hat");
        EXPECT_EQ(f.field("hatNum"), 3);
        EXPECT_EQ(f.field("count"), 4);
        f.step(120);
        EXPECT_EQ(f.object("Next")["active"].get<bool>(), c.shown);
    }
}

TEST(DressUpCompletion, TheNextButtonCelebratesAndLeadsToTheMarket) {
    DressupFixture f;
    f.dressEverySlot();
    ASSERT_TRUE(f.driver.until("#Next.active", true, 90)["ok"].get<bool>());
    f.sounds();
    ASSERT_TRUE(f.driver.click("#Next")["ok"].get<bool>());
    const Json events = f.sounds();
    EXPECT_TRUE(hasEvent(events, "effect", "ui/fanfare"));
    EXPECT_TRUE(f.value("#Confetti.playing").get<bool>());
    ASSERT_TRUE(f.driver.until("LoadingScene.SceneNumber", 2, 200)["ok"].get<bool>());
}

TEST(DressUpVisits, ChoicesOutliveTheSceneAndASecondVisitStartsFromThem) {
    DressupFixture f;
    f.dropOnChef("Hat (3)", "Hat");
    f.dropOnChef("Shoes (2)", "Shoes");

    f.enterScene();  // a second visit in the same run
    EXPECT_EQ(f.field("hatNum"), 2);
    EXPECT_EQ(f.field("shoesNum"), 1);
    EXPECT_EQ(f.field("shirtNum"), -1);  // never dressed
    EXPECT_EQ(f.field("apronNum"), -1);
    EXPECT_EQ(f.field("count"), 0);
    EXPECT_EQ(f.object("Hat")["sprite"], "chef/hat_plain");

    f.dropOnChef("Shirt (4)", "Shirt");
    EXPECT_EQ(f.field("shirtNum"), 3);
    EXPECT_EQ(f.field("hatNum"), 2);
    EXPECT_EQ(f.field("count"), 1);
}

TEST(DressUpHints, TheHandShowsWhatToTakeAndTheGlowWhereItGoes) {
    DressupFixture f;
    EXPECT_TRUE(f.object("Hint Hand")["active"].get<bool>());
    EXPECT_LT(f.object("Hint Hand")["position"][1].get<float>(),
              f.object("Hat (1)")["position"][1].get<float>());
    EXPECT_EQ(f.object("Slot Glow")["position"], f.object("Hat")["position"]);

    f.dropOnChef("Hat (2)", "Hat");
    f.step(1);
    EXPECT_EQ(f.object("Slot Glow")["position"], f.object("Shirt")["position"]);

    // While an apron is carried the hand steps aside and the glow marks the apron.
    f.driver.pointer("down", "#Apron (2)");
    f.driver.pointer("move", Json::array({3.0, -3.0}));
    EXPECT_FALSE(f.object("Hint Hand")["active"].get<bool>());
    EXPECT_EQ(f.object("Slot Glow")["position"], f.object("Apron")["position"]);
    f.driver.pointer("up");

    f.dropOnChef("Shirt (2)", "Shirt");
    f.dropOnChef("Apron (2)", "Apron");
    f.dropOnChef("Shoes (3)", "Shoes");
    ASSERT_TRUE(f.driver.until("#Next.active", true, 90)["ok"].get<bool>());
    f.step(1);
    EXPECT_TRUE(f.object("Next Arrow")["active"].get<bool>());
    EXPECT_FALSE(f.object("Hint Hand")["active"].get<bool>());
    EXPECT_FALSE(f.object("Slot Glow")["active"].get<bool>());
}

TEST(DressUpAutoplay, FinishesTheSceneAlsoAfterAMonkey) {
    for (int monkeyFrames : {0, 20000}) {
        SCOPED_TRACE(monkeyFrames);
        DressupFixture f;
        if (monkeyFrames > 0) {
            scene_test::runMonkey(f.driver, monkeyFrames, 7);
            EXPECT_EQ(f.t->scenes().activeScene(), kScene);
            EXPECT_FALSE(f.field("stop").get<bool>());
            EXPECT_TRUE(f.field("selectedItem").is_null());
            EXPECT_LE(f.field("count").get<int>(), 4);
        }
        const flow::autoplay::ScenePlayer* player = flow::autoplay::scenePlayer("DressingScript");
        ASSERT_NE(player, nullptr);
        flow::autoplay::PlayContext play(f.t.engine(), f.driver, "");
        ASSERT_TRUE((*player)(play)) << play.failure();
        EXPECT_EQ(f.field("count"), 4);
        for (const char* stored : {"hatNum", "shirtNum", "apronNum", "shoesNum"})
            EXPECT_GE(f.field(stored).get<int>(), 0) << stored;
        EXPECT_TRUE(f.driver.until("LoadingScene.SceneNumber", 2, 200)["ok"].get<bool>());
    }
}

TEST(DressUpAutoplay, StopsWhereAChildsPressOnNextLeadsOutOfTheScene) {
    // Dressed and next pressed before the player began: the scene goes while
    // the player is still dressing, and the loading screen is none of its business.
    DressupFixture f;
    f.dressEverySlot();
    ASSERT_TRUE(f.driver.until("#Next.active", true, 90)["ok"].get<bool>());
    ASSERT_TRUE(f.driver.click("#Next")["ok"].get<bool>());
    flow::autoplay::PlayContext play(f.t.engine(), f.driver, "");
    EXPECT_TRUE((*flow::autoplay::scenePlayer("DressingScript"))(play)) << play.failure();
    EXPECT_TRUE(play.sceneLeft());
    EXPECT_EQ(f.t->scenes().activeScene(), "LoadingScene");
    EXPECT_EQ(f.value("LoadingScene.SceneNumber"), 2);
    EXPECT_LT(f.value("LoadingScene.LoadingBar.fill").get<float>(), 0.5f)
        << "the player gave up as the scene went, not after waiting on in the next one";
}

}  // namespace
}  // namespace dressup_test
