// [Flow] Through the automation protocol: a scene's next button leads through
// the loading screen (bar, "Loading: N%" text, banner, interstitial) to the
// requested scene, and the fader hides every change of scene.
#include <regex>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/ads/StandInAdNetwork.h"
#include "tests/flow/FlowFixture.h"

namespace flow_test {
namespace {

constexpr const char* kCakeSelection = "5. Cake Selection Scene";

/// What one frame of the journey looked like.
struct Frame {
    std::string scene;
    float fader = 0;
    int direction = 0;
    bool bannerVisible = false;
    std::string text;  ///< the loading screen's percentage text
};

class LoadingScreenJourneyTest : public FlowTest {
  protected:
    LoadingScreenJourneyTest() {
        openScene(fixtureScene("ads_scene.json"));
        // The shopping stand-in leads on to scene 4 and uses the kept service.
        Json shopping = fixtureScene("ads_scene.json", kShopping);
        shopping["objects"].erase(0);
        shopping["ui"].back()["behaviours"][0]["fields"]["sceneNumber"] = 4;
        addScene(shopping);
        addScene(fixtureScene("play_scene.json", kCakeSelection));
    }

    Frame look() {
        Frame f;
        const Json state = driver.state();
        f.scene = state["scene"].get<std::string>();
        f.fader = value("ScreenFader.a").get<float>();
        f.direction = value("ScreenFader.FadingDirection").get<int>();
        f.bannerVisible = ads()["banner"]["visible"].get<bool>();
        if (f.scene == kLoading)
            f.text = value("#PercentageText.text").get<std::string>();
        return f;
    }

    /// Presses the next button and follows every frame until `to` is active.
    std::vector<Frame> travel(const std::string& to) {
        std::vector<Frame> frames{look()};
        EXPECT_TRUE(driver.click("#Next")["ok"].get<bool>());
        for (int i = 0; i < 600 && frames.back().scene != to; ++i) {
            EXPECT_TRUE(driver.step(1)["ok"].get<bool>());
            frames.push_back(look());
        }
        EXPECT_EQ(frames.back().scene, to);
        return frames;
    }

    /// Every scene starts behind its opaque fader; a play scene is left while
    /// its own fader closes (the loading screen leads on as its bar fills).
    static void expectEveryChangeHidden(const std::vector<Frame>& frames) {
        int changes = 0;
        for (std::size_t i = 1; i < frames.size(); ++i) {
            if (frames[i].scene == frames[i - 1].scene)
                continue;
            ++changes;
            EXPECT_GE(frames[i].fader, 0.98f) << frames[i].scene << " showed uncovered";
            if (frames[i].scene == kLoading) {
                EXPECT_EQ(frames[i - 1].direction, 1) << frames[i - 1].scene << " was not closing";
                EXPECT_GE(frames[i - 1].fader, 0.6f) << frames[i - 1].scene;
            }
        }
        EXPECT_EQ(changes, 2);
    }

    static std::vector<Frame> loadingFrames(const std::vector<Frame>& frames) {
        std::vector<Frame> out;
        for (const Frame& f : frames)
            if (f.scene == kLoading)
                out.push_back(f);
        return out;
    }

    static void expectTheBarCountsUp(const std::vector<Frame>& loading) {
        const std::regex shape("Loading: (\\d+)%");
        int last = -1;
        for (const Frame& f : loading) {
            std::smatch m;
            ASSERT_TRUE(std::regex_match(f.text, m, shape)) << f.text;
            const int percent = std::stoi(m[1]);
            EXPECT_GE(percent, last);
            last = percent;
        }
        EXPECT_EQ(last, 100);
        // 3⅓ s of filling at 60 frames a second, and the frame that finds it full.
        EXPECT_NEAR(static_cast<double>(loading.size()), 201.0, 3.0);
    }
};

TEST_F(LoadingScreenJourneyTest, NextButtonLeadsThroughTheLoadingScreenToTheRequestedScene) {
    press("#Init");
    game.step(70);
    ASSERT_TRUE(driver.set("GameManager.mobAdsInitialized", true)["ok"].get<bool>());
    ASSERT_TRUE(driver.set("GameManager.showAds", true)["ok"].get<bool>());

    // First trip: an advertisement follows this loading screen.
    const std::vector<Frame> first = travel(kShopping);
    expectEveryChangeHidden(first);
    const std::vector<Frame> loading = loadingFrames(first);
    ASSERT_FALSE(loading.empty());
    expectTheBarCountsUp(loading);
    for (const Frame& f : loading)
        EXPECT_TRUE(f.bannerVisible) << "the banner shows during the loading screen";
    EXPECT_FALSE(first.back().bannerVisible) << "hidden once the bar is full";
    EXPECT_EQ(value("GameManager.isBannerHide"), true);
    EXPECT_EQ(value("GameManager.showAds"), false);
    EXPECT_EQ(ads()["interstitialShows"], 1);
    EXPECT_TRUE(engine::ads::StandInAdNetwork::current()->cardShowing());

    // The child closes the advertisement and plays on.
    const engine::ScreenRect r = engine::ads::StandInAdNetwork::current()->closeButtonRect();
    ASSERT_TRUE(driver.tap({{"screen", {r.x + r.w / 2, r.y + r.h / 2}}})["ok"].get<bool>());
    game.step(80);

    // Second trip: no advertisement asked for, so the plain notice shows.
    ASSERT_TRUE(driver.click("#Next")["ok"].get<bool>());
    ASSERT_TRUE(stepUntilScene(kLoading, 120));
    game.step();
    EXPECT_EQ(value("#NumText.active"), true);
    EXPECT_EQ(value("#AdsText.active"), false);
    EXPECT_EQ(value("GameManager.isBannerHide"), false);
    EXPECT_EQ(ads()["banner"]["visible"], true) << "the banner is back for the loading screen";
    ASSERT_TRUE(stepUntilScene(kCakeSelection, 300));
    EXPECT_EQ(ads()["interstitialShows"], 1);
    EXPECT_EQ(ads()["banner"]["visible"], false);
}

TEST_F(LoadingScreenJourneyTest,
       ALoadingScreenBeforeAnAdvertisementShowsItsNoticeFromTheFirstFrame) {
    ASSERT_TRUE(driver.set("GameManager.showAds", true)["ok"].get<bool>());
    ASSERT_TRUE(driver.click("#Next")["ok"].get<bool>());
    ASSERT_TRUE(stepUntilScene(kLoading, 120));
    game.step();  // its first frame: the start runs before anything of it is drawn
    EXPECT_EQ(value("#AdsText.active"), true);
    EXPECT_EQ(value("#NumText.active"), false);
    // Without an initialised service the end of the bar shows nothing and still leads on.
    ASSERT_TRUE(stepUntilScene(kShopping, 300));
    EXPECT_EQ(value("GameManager.showAds"), false);
    EXPECT_EQ(ads()["interstitialShows"], 0);
}

TEST_F(LoadingScreenJourneyTest, TheSceneUnderAnAdvertisementWaitsUntilItCloses) {
    press("#Init");
    game.step(70);
    ASSERT_TRUE(driver.set("GameManager.mobAdsInitialized", true)["ok"].get<bool>());
    ASSERT_TRUE(driver.set("GameManager.showAds", true)["ok"].get<bool>());
    travel(kShopping);
    ASSERT_TRUE(engine::ads::StandInAdNetwork::current()->cardShowing());

    // Under the card nothing of the scene moves: not its time, not its fader.
    const double time = engine().time().time;
    const Json fader = value("ScreenFader.a");
    game.step(120);
    EXPECT_EQ(engine().time().time, time);
    EXPECT_EQ(value("ScreenFader.a"), fader);
    EXPECT_EQ(engine().time().timeScale, 1.0f) << "the scene's own time scale is left alone";

    const engine::ScreenRect r = engine::ads::StandInAdNetwork::current()->closeButtonRect();
    ASSERT_TRUE(driver.tap({{"screen", {r.x + r.w / 2, r.y + r.h / 2}}})["ok"].get<bool>());
    game.step(30);
    EXPECT_GT(engine().time().time, time) << "the scene starts once the card is gone";
    EXPECT_LT(value("ScreenFader.a").get<float>(), fader.get<float>());
}

TEST_F(LoadingScreenJourneyTest, TimeStoppedByAPopUpInTheSceneLeftBehindDoesNotStopTheBar) {
    ASSERT_TRUE(driver.click("#Next")["ok"].get<bool>());
    ASSERT_TRUE(stepUntilScene(kLoading, 120));
    // A pop-up of the menu stopped time just as the scene was left.
    engine().time().timeScale = 0;
    ASSERT_TRUE(stepUntilScene(kShopping, 600)) << "the loading bar never filled";
    EXPECT_EQ(driver.state()["timeScale"], 1.0);
}

}  // namespace
}  // namespace flow_test
