// [Flow] The next button, the loading screen and the scene-number table,
// driven through the frame loop and the pointer as a child plays.
#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "flow/GameManager.h"
#include "flow/SceneNames.h"
#include "tests/flow/FlowFixture.h"

namespace flow_test {
namespace {

constexpr const char* kStart = "Flow Play Scene";
constexpr const char* kMainMenu = "1. Main Menu Scene";

class SceneSequenceTest : public FlowTest {
  protected:
    /// The play fixture opened, its next button asking for scene 2, which is
    /// a copy of the fixture; the fader has finished fading in.
    void openPlayScene() {
        addScene(fixtureScene("play_scene.json", kShopping));
        openScene(fixtureScene("play_scene.json", kStart));
        game.step(80);
        ASSERT_EQ(value("ScreenFader.a"), 0);
    }
    int direction() { return value("ScreenFader.FadingDirection").get<int>(); }
    float fill() { return value("#Fill.fill").get<float>(); }
    std::string percentage() { return value("#PercentageText.text").get<std::string>(); }
    /// Opens the loading screen on its own, as a request for `sceneNumber` would.
    void openLoadingScreen(int sceneNumber) {
        ASSERT_TRUE(driver.set("LoadingScene.SceneNumber", sceneNumber)["ok"].get<bool>());
        ASSERT_TRUE(driver.load(kLoading)["ok"].get<bool>());
        game.step();  // its start
    }
};

TEST_F(SceneSequenceTest, SceneNumbersNameTheTwelveScenesInPlayOrder) {
    const std::pair<int, const char*> table[] = {
        {0, "1. Main Menu Scene"},         {1, "2. Chef Dress Up Scene"},
        {2, "3. Shopping Scene"},          {3, "4. Cashier Scene"},
        {4, "5. Cake Selection Scene"},    {5, "6. Mixing Scene"},
        {6, "7. Pouring Scene"},           {7, "8. Baking Scene"},
        {8, "9. Cake Shaping Scene"},      {9, "10. MiniGame Scene"},
        {10, "11. Doll Decoration Scene"}, {11, "12. Final Scene"},
    };
    for (auto [number, name] : table) {
        EXPECT_EQ(flow::sceneNameForNumber(number), std::string(name)) << number;
        EXPECT_EQ(flow::sceneNumberForName(name), number) << name;
    }
    for (int outside : {-1, 12, 100})
        EXPECT_FALSE(flow::sceneNameForNumber(outside).has_value()) << outside;
    EXPECT_FALSE(flow::sceneNumberForName(kLoading).has_value());
}

TEST_F(SceneSequenceTest, NextButtonWaitsInGameTimeThenFadesForTheFadersSpeedInRealTime) {
    openPlayScene();
    press("#Next");
    // 0.8 s of game time before the fader turns.
    game.step(44);
    EXPECT_EQ(direction(), -1);
    ASSERT_TRUE(stepUntil("ScreenFader.FadingDirection", 1, 10));
    const long long turned = engine().time().frame;
    // Then FadingSpeed (0.8) seconds of real time, and the loading screen asks for scene 2.
    ASSERT_TRUE(stepUntilScene(kLoading, 60));
    EXPECT_NEAR(static_cast<double>(engine().time().frame - turned), 48.0, 2.0);
    EXPECT_EQ(value("LoadingScene.SceneNumber"), 2);
}

TEST_F(SceneSequenceTest, DoublePressStartsTwoRoutinesAndStillLeadsToTheRequestedSceneOnce) {
    openPlayScene();
    const std::size_t before = engine().routines().size();
    press("#Next");
    game.step(10);
    press("#Next");
    EXPECT_EQ(engine().routines().size(), before + 2) << "each press runs its own routine";

    const int loads = engine().scenes().loadsCompleted();
    ASSERT_TRUE(stepUntilScene(kLoading, 120));
    EXPECT_EQ(engine().scenes().loadsCompleted(), loads + 1);
    EXPECT_EQ(value("LoadingScene.SceneNumber"), 2);
    // The bar starts empty and the screen still reaches the requested scene.
    game.step();
    EXPECT_LT(fill(), 0.05f);
    ASSERT_TRUE(stepUntilScene(kShopping, 300));
    EXPECT_EQ(engine().scenes().loadsCompleted(), loads + 2);
}

TEST_F(SceneSequenceTest,
       TimeScaleZeroHoldsTheGameTimeWaitAndTheBarButNotTheRealTimeWaitNorANewLoadingScreen) {
    openPlayScene();
    press("#Next");
    engine().time().timeScale = 0;
    game.step(120);
    EXPECT_EQ(direction(), -1) << "the 0.8 s wait counts game time";
    EXPECT_EQ(activeScene(), kStart);

    engine().time().timeScale = 1;
    ASSERT_TRUE(stepUntil("ScreenFader.FadingDirection", 1, 60));
    engine().time().timeScale = 0;
    ASSERT_TRUE(stepUntilScene(kLoading, 60)) << "the fader's wait counts real time";
    EXPECT_EQ(direction(), -1);

    // The pause belonged to a pop-up of the scene left behind, which can no
    // longer be dismissed: the loading screen's start lifts it, or the bar
    // would never fill.
    game.step();
    EXPECT_EQ(engine().time().timeScale, 1);
    // A pause while the loading screen shows holds the bar and the fader.
    engine().time().timeScale = 0;
    const float held = fill();
    const Json fader = value("ScreenFader.a");
    const std::string text = percentage();
    game.step(120);
    EXPECT_EQ(fill(), held) << "the bar fills in game time";
    EXPECT_EQ(percentage(), text);
    EXPECT_EQ(value("ScreenFader.a"), fader) << "the new fader stands still too";

    engine().time().timeScale = 1;
    ASSERT_TRUE(stepUntilScene(kShopping, 300));
}

TEST_F(SceneSequenceTest, PercentageTextFollowsTheBarInWholePercent) {
    openLoadingScreen(1);
    EXPECT_FLOAT_EQ(value("LoadingScene.LoadingTime").get<float>(), 0.3f);
    for (int frame = 0; frame < 150; ++frame) {
        game.step();
        const int percent = static_cast<int>(std::lround(fill() * 100.0f));
        ASSERT_EQ(percentage(), "Loading: " + std::to_string(percent) + "%") << frame;
    }
    // A bar held at 0.45 reads 45.
    ASSERT_TRUE(driver.set("LoadingScene.LoadingTime", 0)["ok"].get<bool>());
    engine().world().findByName("Fill")->get<engine::Image>()->setFill(0.45f);
    game.step();
    EXPECT_EQ(percentage(), "Loading: 45%");
}

TEST_F(SceneSequenceTest, EndOfBarActionsRunInTheFrameThatFindsTheBarFull) {
    addScene(fixtureScene("play_scene.json", kMainMenu));
    openLoadingScreen(0);
    logLines();
    // A fill that jumps to 1 in one frame...
    ASSERT_TRUE(driver.set("LoadingScene.LoadingTime", 1000)["ok"].get<bool>());
    game.step();
    EXPECT_EQ(fill(), 1);
    EXPECT_EQ(percentage(), "Loading: 100%");
    EXPECT_EQ(value("LoadingScene.barFilled"), false);
    EXPECT_EQ(direction(), -1);
    EXPECT_EQ(activeScene(), kLoading);
    // ... runs the end-of-bar actions in the next one, which leads on.
    game.step();
    EXPECT_EQ(activeScene(), kMainMenu);
    int loadingLines = 0;
    for (const Json& line : logLines())
        if (line["text"] == ".....................Loading The Desired Scene.....................")
            ++loadingLines;
    EXPECT_EQ(loadingLines, 1);
}

TEST_F(SceneSequenceTest, TwentyPercentPointIsNotedOnlyOnTheWayToScenesTwoFourAndSix) {
    const std::pair<int, bool> table[] = {{0, false}, {1, false}, {2, true}, {3, false},
                                          {4, true},  {5, false}, {6, true}, {11, false}};
    for (auto [sceneNumber, noted] : table) {
        openLoadingScreen(sceneNumber);
        ASSERT_TRUE(stepUntil("LoadingScene.interstitialLoaded", noted, 60)) << sceneNumber;
        game.step(45);  // well past 20 %
        EXPECT_GT(fill(), 0.2f);
        EXPECT_EQ(value("LoadingScene.interstitialLoaded"), noted) << sceneNumber;
    }
}

// A scene number the game does not have would leave the child on a full bar
// behind a closed fader for good; the loading screen goes home instead.
TEST_F(SceneSequenceTest, UnknownSceneNumberLeadsHomeWithAnErrorLine) {
    addScene(fixtureScene("play_scene.json", kMainMenu));
    openLoadingScreen(12);
    logLines();
    ASSERT_TRUE(stepUntilScene(kMainMenu, 300));
    bool reported = false;
    for (const Json& line : logLines())
        reported |= line["level"] == "error" &&
                    line["text"].get<std::string>().find("12") != std::string::npos;
    EXPECT_TRUE(reported);
}

// The same for a scene whose number the game knows but which this build does
// not ship yet.
TEST_F(SceneSequenceTest, ASceneTheBuildDoesNotShipLeadsHomeWithAnErrorLine) {
    addScene(fixtureScene("play_scene.json", kMainMenu));
    int missing = -1;
    for (int n = 0; n < flow::kSceneCount && missing < 0; ++n)
        if (auto name = flow::sceneNameForNumber(n);
            name && !engine().scenes().catalog().has(*name))
            missing = n;
    if (missing < 0)
        GTEST_SKIP() << "every scene of the game is in this build";
    openLoadingScreen(missing);
    logLines();
    ASSERT_TRUE(stepUntilScene(kMainMenu, 300));
    bool reported = false;
    for (const Json& line : logLines())
        reported |= line["level"] == "error" &&
                    line["text"].get<std::string>().find("no scene") != std::string::npos;
    EXPECT_TRUE(reported);
}

}  // namespace
}  // namespace flow_test
