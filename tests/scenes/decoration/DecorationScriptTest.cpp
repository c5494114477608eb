// The decoration scene played through its buttons: the bar and the panels
// sliding, choices put on the doll and kept, the count of categories opened
// and the next button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/SceneManager.h"
#include "flow/RunState.h"
#include "flow/autoplay/ScenePlayer.h"
#include "tests/scenes/decoration/DecorationFixture.h"
#include "tests/support/SceneMonkey.h"

namespace decoration_test {
namespace {

// World x of a panel's centre when it is out beside the bar and when it is put away under it.
// Positions between the two mean that the panel is moving.
constexpr float kShownX = -3.34f;
constexpr float kHiddenX = -8.45f;
// Entry k here, in kLookPrefix, and in the fixture's kCategories and kDollParts must mean the same
// category; reordering one array alone breaks the tests.
const char* const kStored[] = {"lipstickNum",  "necklaceNum", "crownNum",
                               "hairstyleNum", "dressNum",    "candleNum"};
// The choice number is appended to the prefix: category 2 with choice 1 gives
// "decoration/crown_1".
const char* const kLookPrefix[] = {"decoration/lipstick_", "decoration/necklace_",
                                   "decoration/crown_",    "decoration/hair_front_",
                                   "decoration/dress_",    "decoration/candles_"};

// The controller's value for category k: the choice number, or -1 when nothing has been chosen in
// this run.
Json stored(DecorationFixture& f, int k) {
    return f.value(std::string("DecorationScript.") + kStored[k]);
}

TEST(DecorationStart, TheBarSlidesInThenEveryCategoryAnswers) {
    DecorationFixture f;
    // The scene is loaded directly because enterScene returns when the bar is already in, too late
    // to see the buttons refuse.
    f.t.loadCatalogScene(kScene);
    f.step(2);
    EXPECT_FLOAT_EQ(f.driver.state()["aspect"].get<float>(), 1.7708334f);
    for (int k = 0; k < 6; ++k) {
        EXPECT_FALSE(f.interactable(std::string(kCategories[k]) + " Tab")) << k;
        for (int i = 0; i < 4; ++i)
            EXPECT_FALSE(
                f.interactable(std::string(kCategories[k]) + " (" + std::to_string(i) + ")"));
    }
    f.step(kSlideFrames);
    const Json bar = f.object("Decoration Bar")["position"];
    EXPECT_NEAR(bar[0].get<float>() / 108, -5.58f, 0.01f);
    EXPECT_NEAR(bar[1].get<float>() / 108, -0.13f, 0.01f);
    for (int k = 0; k < 6; ++k) {
        EXPECT_TRUE(f.interactable(std::string(kCategories[k]) + " Tab")) << k;
        // The panels came in with the bar, put away under it.
        EXPECT_NEAR(f.panelX(k), kHiddenX, 0.01f) << k;
    }
    EXPECT_FALSE(f.object("Next")["active"].get<bool>());
    EXPECT_EQ(f.value("DecorationScript.counter"), 0);
    EXPECT_EQ(f.value("DecorationScript.buttonPressed"), false);
}

TEST(DecorationStart, AdvertisementsFollowOnlyWhenOnline) {
    for (bool online : {false, true}) {
        DecorationFixture f(online);
        f.enterScene();
        EXPECT_EQ(f.value("GameManager.showAds"), online) << online;
    }
}

// A swap takes two seconds, one for each panel, and the frame counts below place the checks inside
// the first second, inside the second one, and after both.
TEST(DecorationPanels, TheOpenPanelGoesOutBeforeTheNextComesIn) {
    DecorationFixture f;
    f.enterScene();
    f.open(0);
    EXPECT_NEAR(f.panelX(0), kShownX, 0.01f);
    ASSERT_TRUE(f.pressCategory(2));
    // First second: only the open panel moves, back under the bar.
    f.step(30);
    // After 30 of 60 frames the old panel must be clearly on its way, so both ends are kept off by
    // 0.1, while the new one has not moved yet.
    EXPECT_GT(f.panelX(0), kHiddenX + 0.1f);
    EXPECT_LT(f.panelX(0), kShownX - 0.1f);
    EXPECT_NEAR(f.panelX(2), kHiddenX, 0.01f);
    // Nothing of either panel, nor any category, answers during the swap.
    for (int frames : {0, 40}) {
        // The first pass checks at frame 30 and the second at frame 70, so both halves of the swap
        // are covered.
        f.step(frames);
        for (int k = 0; k < 6; ++k)
            EXPECT_FALSE(f.interactable(std::string(kCategories[k]) + " Tab")) << k;
        for (int i = 0; i < 4; ++i) {
            EXPECT_FALSE(f.interactable("Lipstick (" + std::to_string(i) + ")"));
            EXPECT_FALSE(f.interactable("Crown (" + std::to_string(i) + ")"));
        }
    }
    // Both presses are meant to fail, so their results are not asserted. The stored crown stays at
    // -1, and category 4 neither opens nor counts later on.
    f.pressChoice(2, 1);
    f.pressCategory(4);
    EXPECT_EQ(stored(f, 2), -1);
    // Second second: the old one is away, the new one comes out.
    EXPECT_NEAR(f.panelX(0), kHiddenX, 0.01f);
    EXPECT_GT(f.panelX(2), kHiddenX + 0.1f);
    // This brings the swap to frame 134, past its end at 120.
    f.step(kSlideFrames);
    EXPECT_NEAR(f.panelX(2), kShownX, 0.01f);
    EXPECT_EQ(f.value("DecorationScript.index"), 2);
    // The open category's own button stays off while its panel is out; the other five answer
    // again.
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(f.interactable(std::string(kCategories[k]) + " Tab"), k != 2) << k;
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(f.interactable("Crown (" + std::to_string(i) + ")"));
        EXPECT_FALSE(f.interactable("Lipstick (" + std::to_string(i) + ")"));
    }
    // Categories 0 and 2 count; the press on 4 during the swap does not.
    EXPECT_EQ(f.value("DecorationScript.counter"), 2);
}

TEST(DecorationPanels, TheFirstPanelComesOutAtOnce) {
    DecorationFixture f;
    f.enterScene();
    ASSERT_TRUE(f.pressCategory(5));
    // With no panel to put away first, the new one is already moving after half a second; in a
    // swap it would still be hidden at this frame.
    f.step(30);
    EXPECT_GT(f.panelX(5), kHiddenX + 0.5f);
    f.step(kSlideFrames - 30);
    EXPECT_NEAR(f.panelX(5), kShownX, 0.01f);
    EXPECT_EQ(f.value("DecorationScript.buttonPressed"), true);
    EXPECT_EQ(f.value("DecorationScript.index"), 5);
}

TEST(DecorationChoice, EachChoiceGoesOnTheDollAtOnceAndStays) {
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(kCategories[k]);
        DecorationFixture f;
        f.enterScene();
        f.open(k);
        // Empties the list of sounds, so that the press that opened the panel is not counted among
        // the three choices below.
        f.driver.handle({{"cmd", "sounds"}});
        // Choice 3 comes last because the checks after the next panel opens expect look 3 to have
        // stayed.
        for (int i : {2, 0, 3}) {
            ASSERT_TRUE(f.pressChoice(k, i));
            const Json part = f.object(kDollParts[k]);
            EXPECT_TRUE(part["active"].get<bool>());
            EXPECT_EQ(part["sprite"], kLookPrefix[k] + std::to_string(i));
            EXPECT_EQ(stored(f, k), i);
            EXPECT_TRUE(f.object("Sparkle")["playing"].get<bool>());
            EXPECT_EQ(f.object("Sparkle")["position"][0], part["position"][0]);
        }
        const Json events = f.driver.handle({{"cmd", "sounds"}})["events"];
        ASSERT_EQ(events.size(), 3u);
        EXPECT_EQ(events[0]["clip"], "ui/sparkle");
        // Another panel opens: the doll keeps the last choice.
        f.open((k + 1) % 6);
        EXPECT_EQ(f.object(kDollParts[k])["sprite"], kLookPrefix[k] + std::string("3"));
        EXPECT_TRUE(f.object(kDollParts[k])["active"].get<bool>());
        EXPECT_EQ(stored(f, k), 3);
    }
}

TEST(DecorationChoice, DecorationsAreHiddenUntilChosenButTheHairIsAlwaysOn) {
    DecorationFixture f;
    f.enterScene();
    // Index 3 is the hairstyle, the one part that the doll wears from the start, with the short
    // back showing.
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(f.object(kDollParts[k])["active"].get<bool>(), k == 3) << k;
    EXPECT_TRUE(f.object("Doll Cake/Hair Back Short")["active"].get<bool>());
    EXPECT_FALSE(f.object("Doll Cake/Hair Back")["active"].get<bool>());
}

TEST(DecorationChoice, LongHairstylesSwapTheBackOfTheHair) {
    struct Case {
        int style;
        bool longBack;
        const char* backSprite;
    };
    const std::vector<Case> cases = {{0, true, "decoration/hair_back_long"},
                                     {1, true, "decoration/hair_back_ponytail"},
                                     {2, false, nullptr},
                                     {3, false, nullptr}};
    DecorationFixture f;
    f.enterScene();
    f.open(3);
    // The second round starts from style 3, so the change from the short back to a long one is
    // tested as well as the change away from it.
    for (int round = 0; round < 2; ++round) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.style);
            ASSERT_TRUE(f.pressChoice(3, c.style));
            EXPECT_EQ(f.object("Doll Cake/Hair Back")["active"].get<bool>(), c.longBack);
            EXPECT_EQ(f.object("Doll Cake/Hair Back Short")["active"].get<bool>(), !c.longBack);
            // Styles with the short back have no long sprite to compare; theirs is hidden.
            if (c.backSprite) {
                EXPECT_EQ(f.object("Doll Cake/Hair Back")["sprite"], c.backSprite);
            }
        }
    }
}

TEST(DecorationChoice, ACategoryNeverChosenKeepsItsEarlierValue) {
    DecorationFixture f;
    // Set before the scene is entered, so that the scene starts with it. Opening the crown panel
    // without choosing must not reset it to -1, the value of the untouched categories.
    flow::runState().decoration.crownNum = 2;  // from an earlier round of this run
    f.enterScene();
    f.choose(0, 1);
    f.open(2);  // opened, nothing chosen
    EXPECT_EQ(stored(f, 0), 1);
    EXPECT_EQ(stored(f, 2), 2);
    for (int k : {1, 3, 4, 5})
        EXPECT_EQ(stored(f, k), -1) << k;
}

TEST(DecorationChoice, AChoiceWithoutALookChangesNothing) {
    // The crown panel has four buttons but only two looks are authored.
    DecorationFixture f;
    f.author([](Json& fields) {
        fields["crownSprites"] = Json::array({"decoration/crown_0", "decoration/crown_1"});
    });
    f.enterScene();
    f.open(2);
    ASSERT_TRUE(f.pressChoice(2, 1));
    // The button answers, but index 3 has no entry in a list of two, so both the doll and the
    // stored number stay at choice 1.
    ASSERT_TRUE(f.pressChoice(2, 3));
    EXPECT_EQ(f.object("Doll Cake/Crown")["sprite"], "decoration/crown_1");
    EXPECT_EQ(stored(f, 2), 1);
}

struct CountCase {
    const char* what;
    std::vector<int> opens;  ///< categories pressed in order
    int chosenPerOpen;       ///< choices made in each opened panel
    int counter;             ///< different categories after them
};

// In "back and forth" five openings touch two categories and count 2. Neighbouring entries of a
// row must differ, because the button of the open category does not answer.
TEST(DecorationCount, CountsDifferentCategoriesNotChoices) {
    const std::vector<CountCase> cases = {
        {"one category, many choices", {4}, 4, 1},
        {"back and forth", {0, 1, 0, 1, 0}, 1, 2},
        {"three without choosing", {5, 2, 3}, 0, 3},
        {"five of six", {0, 1, 2, 3, 4}, 2, 5},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.what);
        DecorationFixture f;
        f.enterScene();
        for (int k : c.opens) {
            f.open(k);
            for (int i = 0; i < c.chosenPerOpen; ++i)
                ASSERT_TRUE(f.pressChoice(k, i));
        }
        EXPECT_EQ(f.value("DecorationScript.counter"), c.counter);
        // Two seconds are twice the delay of the next button, so even five categories of six are
        // shown not to bring it.
        f.step(120);
        EXPECT_FALSE(f.object("Next")["active"].get<bool>());
    }
}

TEST(DecorationEnd, TheNextButtonComesASecondAfterTheSixthCategory) {
    DecorationFixture f;
    f.enterScene();
    // Six openings but five different categories, as 2 comes twice; the next button must not be
    // due yet.
    for (int k : {2, 0, 2, 1, 3, 4})
        f.open(k);
    // Pressed without open, whose 128 frames of waiting would run past the second being measured.
    ASSERT_TRUE(f.pressCategory(5));  // the sixth, without any choice made
    // 55 and then 65 frames stand on either side of the 60 that make the second.
    f.step(55);
    EXPECT_FALSE(f.object("Next")["active"].get<bool>());
    f.step(10);
    EXPECT_TRUE(f.object("Next")["active"].get<bool>());
    // The count starts again; choices still work after the end.
    EXPECT_EQ(f.value("DecorationScript.counter"), 0);
    // The button came while the panels were still swapping. With these frames 129 have passed
    // since the press, so the candle panel is out and its choices answer.
    f.step(kSlideFrames);
    ASSERT_TRUE(f.pressChoice(5, 2));
    EXPECT_EQ(stored(f, 5), 2);
    ASSERT_TRUE(f.press("Next"));
    EXPECT_TRUE(f.driver.until("LoadingScene.SceneNumber", 11, 200)["ok"].get<bool>());
}

TEST(DecorationEnd, AnUnreachableCountIsTheNumberOfCategories) {
    // More categories than the bar holds: the child would never get the next button.
    DecorationFixture f;
    // Nine cannot be reached with six categories, so the limit has to come down to six for the
    // button to appear.
    f.author([](Json& fields) { fields["maxCount"] = 9; });
    f.enterScene();
    for (int k = 0; k < 6; ++k)
        f.open(k);
    f.step(70);
    EXPECT_TRUE(f.object("Next")["active"].get<bool>());
}

TEST(DecorationEnd, ACountOfNoneShowsTheNextButtonASecondAfterTheStart) {
    DecorationFixture f;
    f.author([](Json& fields) { fields["maxCount"] = 0; });
    // Loaded directly, because the second is counted from the start and enterScene would use it up
    // while the bar slides in.
    f.t.loadCatalogScene(kScene);
    f.step(55);
    EXPECT_FALSE(f.object("Next")["active"].get<bool>());
    f.step(10);
    EXPECT_TRUE(f.object("Next")["active"].get<bool>());
    // The end came once: opening categories later counts them again.
    f.open(1);
    f.open(2);
    // A second ending would have set the counter back to 0, as the first one does after the sixth
    // category.
    EXPECT_EQ(f.value("DecorationScript.counter"), 2);
}

TEST(DecorationAutoplay, FinishesTheSceneAlsoAfterAMonkey) {
    for (int monkeyFrames : {0, 20000}) {
        SCOPED_TRACE(monkeyFrames);
        DecorationFixture f;
        f.enterScene();
        if (monkeyFrames > 0) {
            scene_test::runMonkey(f.driver, monkeyFrames, 23);
            // The monkey must not have left the scene, or the player below would start somewhere
            // else.
            EXPECT_EQ(f.t->scenes().activeScene(), kScene);
        }
        const flow::autoplay::ScenePlayer* player = flow::autoplay::scenePlayer("DecorationScript");
        ASSERT_NE(player, nullptr);
        flow::autoplay::PlayContext play(f.t.engine(), f.driver, "");
        ASSERT_TRUE((*player)(play)) << play.failure();
        EXPECT_TRUE(f.driver.until("LoadingScene.SceneNumber", 11, 200)["ok"].get<bool>());
        // The player has to choose in all six categories, not just open them: a value of -1 would
        // mean one was passed over.
        for (int k = 0; k < 6; ++k)
            EXPECT_GE(stored(f, k).get<int>(), 0) << k;
    }
}

TEST(DecorationAutoplay, FinishesFromWhereverAChildLeftIt) {
    const struct {
        const char* what;
        void (*leave)(DecorationFixture&);
    } cases[] = {
        {"the first panel open", [](DecorationFixture& f) { f.open(0); }},
        {"a panel half out",
         [](DecorationFixture& f) {
             f.open(3);
             f.pressCategory(0);
             // At 20 frames the swap is in its first second: panel 3 is on its way back and the
             // buttons do not answer yet, so the player has to cope with waiting.
             f.step(20);
         }},
        {"every category opened",
         [](DecorationFixture& f) {
             // All six are opened with nothing chosen, so the end has already come and the count
             // has started again before the player begins.
             for (int k = 0; k < 6; ++k)
                 f.open(k);
         }},
        {"the back key's question open",
         [](DecorationFixture& f) {
             f.open(2);
             // The back key brings up a pop-up over the scene, which the player must get past
             // before it can finish.
             f.driver.key("down");
             f.driver.key("up");
             f.step(5);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DecorationFixture f;
        f.enterScene();
        c.leave(f);
        flow::autoplay::PlayContext play(f.t.engine(), f.driver, "");
        ASSERT_TRUE((*flow::autoplay::scenePlayer("DecorationScript"))(play)) << play.failure();
        EXPECT_TRUE(f.driver.until("LoadingScene.SceneNumber", 11, 200)["ok"].get<bool>());
    }
}

}  // namespace
}  // namespace decoration_test
