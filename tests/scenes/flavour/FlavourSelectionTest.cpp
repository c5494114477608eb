// The flavour scene played through its bottle buttons: the stored choice, each
// bottle's celebration, the banner and the advertisement flag at its start.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/SceneManager.h"
#include "flow/AdvertisingService.h"
#include "flow/GameManager.h"
#include "flow/autoplay/ScenePlayer.h"
#include "tests/scenes/flavour/FlavourFixture.h"
#include "tests/support/SceneMonkey.h"

namespace flavour_test {
namespace {

// True if either of the bottle's two effects is playing. A false answer therefore means that both
// are quiet, which is what the test needs for the bottles that were not pressed.
bool anyPlaying(FlavourFixture& f, int bottle) {
    const std::string n = std::to_string(bottle);
    return f.object("Sparkle (" + n + ")")["playing"].get<bool>() ||
           f.object("Stars (" + n + ")")["playing"].get<bool>();
}

TEST(FlavourScene, StartsWithTheCameraAndFourBottles) {
    FlavourFixture f;
    f.enterScene();
    EXPECT_FLOAT_EQ(f.driver.state()["aspect"].get<float>(), 1.7708334f);
    for (int i = 0; i < 4; ++i) {
        const Json bottle = f.object("Bottle (" + std::to_string(i) + ")");
        EXPECT_TRUE(bottle["interactable"].get<bool>()) << i;
    }
    // The way on is open from the start, so the scene can be left without pressing a bottle.
    EXPECT_TRUE(f.object("Next")["active"].get<bool>());
    EXPECT_TRUE(f.object("Hint Hand")["active"].get<bool>());
}

// Each row is an order of presses. {2, 0} checks that 0 replaces a higher number, and {1, 1} that
// pressing the same bottle twice doesn't undo the choice. The stored choice must follow at once
// after each press, not only at the end.
TEST(FlavourChoice, TheLastPressCounts) {
    const std::vector<std::vector<int>> presses = {{2, 0}, {0, 3}, {1, 1}, {3, 2, 1}, {0, 1, 2, 3}};
    for (const auto& order : presses) {
        FlavourFixture f;
        f.enterScene();
        for (int i : order) {
            f.pressBottle(i);
            EXPECT_EQ(f.value("FlavourSelection.choice"), i);
        }
        EXPECT_EQ(f.value("FlavourSelection.choice"), order.back());
    }
}

TEST(FlavourChoice, LeavingWithoutAPressKeepsTheEarlierFlavour) {
    FlavourFixture f;
    f.enterScene();
    // In a fresh run the choice is 0 before any press, so bottle 3 is used below to tell a kept
    // choice from a reset one.
    EXPECT_EQ(f.value("FlavourSelection.choice"), 0);
    f.pressBottle(3);
    f.enterScene();  // a second play-through in the same run
    // Entering the scene again must not put the choice back to 0, and neither must leaving it
    // through Next.
    EXPECT_EQ(f.value("FlavourSelection.choice"), 3);
    ASSERT_TRUE(f.driver.click("#Next")["ok"].get<bool>());
    ASSERT_TRUE(f.driver.until("LoadingScene.SceneNumber", 5, 200)["ok"].get<bool>());
    EXPECT_EQ(f.value("FlavourSelection.choice"), 3);
}

TEST(FlavourCelebration, EachBottlePlaysItsOwnEffectsAndACheerLater) {
    // The press may play either of these two clips, so the test accepts both.
    const std::set<std::string> clips = {"ui/sparkle", "ui/pop"};
    for (int bottle = 0; bottle < 4; ++bottle) {
        SCOPED_TRACE(bottle);
        FlavourFixture f;
        f.enterScene();
        // Empties the sounds recorded while the scene was entered, so that the press accounts for
        // the single event below.
        f.sounds();
        f.pressBottle(bottle);
        // Looks at all four bottles: the pressed one must be playing and the other three must not.
        for (int other = 0; other < 4; ++other)
            EXPECT_EQ(anyPlaying(f, other), other == bottle) << other;
        Json events = f.sounds();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_TRUE(clips.count(events[0]["clip"].get<std::string>()));
        // The cheer comes half a second later, not before.
        f.step(25);
        EXPECT_TRUE(f.sounds().empty());
        f.step(10);
        events = f.sounds();
        ASSERT_EQ(events.size(), 1u);
        // Searching backwards from position 0 can match only at the very start, so this asks
        // whether the name begins with "cheers/". Which cheer it is doesn't matter.
        EXPECT_EQ(events[0]["clip"].get<std::string>().rfind("cheers/", 0), 0u);
        // The hints: the glow behind the chosen bottle, the arrow to go on.
        EXPECT_TRUE(f.object("Choice Glow")["active"].get<bool>());
        // Only the horizontal position is compared: the glow has to stand in the column of the
        // chosen bottle.
        EXPECT_EQ(f.object("Choice Glow")["position"][0],
                  f.object("Sparkle (" + std::to_string(bottle) + ")")["position"][0]);
        EXPECT_TRUE(f.object("Next Arrow")["active"].get<bool>());
        EXPECT_FALSE(f.object("Hint Hand")["active"].get<bool>());
    }
}

TEST(FlavourCelebration, EveryBottleIsTintedWithItsFlavourColour) {
    // The mixing scene pours the chosen flavour in these colours.
    const std::vector<std::vector<float>> colours = {
        {222, 43, 43}, {140, 94, 44}, {186, 210, 137}, {108, 106, 195}};
    FlavourFixture f;
    f.enterScene();
    for (int i = 0; i < 4; ++i) {
        // Colours are reported from 0 to 1 and scaled to 255 for the comparison; 0.5 allows for
        // rounding to a whole step.
        const Json c = f.object("Bottle (" + std::to_string(i) + ")")["color"];
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(c[k].get<float>() * 255, colours[i][k], 0.5) << i;
    }
}

/// Counts what the flavour scene asks of the advertising service.
class CountingAds : public flow::AdvertisingService {
  public:
    int shown = 0, hidden = 0, interstitials = 0;
    void showBanner() override { ++shown; }
    void HideBanner() override { ++hidden; }
    void ShowInterstitial() override { ++interstitials; }
};

/// The counting service is the live one while this lives.
struct LiveAds {
    // Keeps only the address of the service, so the service has to outlive this object.
    explicit LiveAds(flow::AdvertisingService& ads) { flow::setAdvertising(&ads); }
    ~LiveAds() { flow::setAdvertising(nullptr); }
};

TEST(FlavourStart, TheBannerComesBackOnlyWhenTheGameHidIt) {
    for (bool hidden : {true, false}) {
        SCOPED_TRACE(hidden);
        FlavourFixture f;
        CountingAds ads;
        // Declared after the counter and so destroyed before it: the live service is set back to
        // null while the counter still exists.
        LiveAds live(ads);
        // Set before the scene is entered, because the scene reads the flag at its start.
        flow::GameManager::isBannerHide = hidden;
        f.enterScene();
        // A hidden banner is asked for exactly once and the flag is cleared. If it wasn't hidden,
        // no call is made at all.
        EXPECT_EQ(ads.shown, hidden ? 1 : 0);
        EXPECT_FALSE(flow::GameManager::isBannerHide);
        // Both counts only go up, so a sum of 0 proves that each of them is 0.
        EXPECT_EQ(ads.hidden + ads.interstitials, 0);
    }
}

TEST(FlavourStart, AdvertisementsFollowOnlyWhenOnline) {
    // All four combinations: the result must follow the connection alone. In the first pair an old
    // true is cleared, in the third an old false is turned on.
    for (auto [online, before] : {std::pair{false, true}, std::pair{false, false},
                                  std::pair{true, false}, std::pair{true, true}}) {
        SCOPED_TRACE(std::to_string(online) + " " + std::to_string(before));
        testing_support::TestEngineOptions o;
        o.online = online;
        FlavourFixture f(o);
        flow::GameManager::showAds = before;  // as an earlier scene left it
        f.enterScene();
        EXPECT_EQ(f.value("GameManager.showAds"), online);
    }
}

TEST(FlavourAutoplay, FinishesTheSceneAlsoAfterAMonkey) {
    for (int monkeyFrames : {0, 20000}) {
        SCOPED_TRACE(monkeyFrames);
        FlavourFixture f;
        f.enterScene();
        if (monkeyFrames > 0) {
            scene_test::runMonkey(f.driver, monkeyFrames, 11);
            EXPECT_EQ(f.t->scenes().activeScene(), kScene);
            const int choice = f.value("FlavourSelection.choice").get<int>();
            // Whatever the monkey pressed, the stored choice must still name one of the four
            // bottles.
            EXPECT_GE(choice, 0);
            EXPECT_LE(choice, 3);
        }
        const flow::autoplay::ScenePlayer* player = flow::autoplay::scenePlayer("FlavourSelection");
        ASSERT_NE(player, nullptr);
        // The player takes over the scene as the monkey left it, without entering it again.
        flow::autoplay::PlayContext play(f.t.engine(), f.driver, "");
        ASSERT_TRUE((*player)(play)) << play.failure();
        EXPECT_TRUE(f.driver.until("LoadingScene.SceneNumber", 5, 200)["ok"].get<bool>());
    }
}

}  // namespace
}  // namespace flavour_test
