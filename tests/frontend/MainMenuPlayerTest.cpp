// The main menu's autoplay player finishes the menu on a first run and on a
// later one: it answers the grown-ups' panels and presses play.
#include <gtest/gtest.h>

#include <vector>

#include "flow/autoplay/ScenePlayer.h"
#include "tests/frontend/MenuFixture.h"

using frontend_tests::MenuRun;
using frontend_tests::RunOptions;

TEST(MainMenuPlayer, FinishesTheMenuOnFirstAndLaterRuns) {
    const struct {
        const char* what;
        RunOptions options;
    } cases[] = {
        {"first run online", {}},
        {"first run offline", {.online = false}},
        {"later run", {.settings = {{"Consent", 1}, {"ConsentSet", 1}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MenuRun run(c.options);
        run.open();
        const flow::autoplay::ScenePlayer* player = flow::autoplay::scenePlayer("MainMenuScript");
        ASSERT_NE(player, nullptr);
        flow::autoplay::PlayContext play(run.t.engine(), run.driver, "");
        EXPECT_TRUE((*player)(play)) << play.failure();
        EXPECT_TRUE(run.reaches("LoadingScene", 240));
        EXPECT_EQ(run.setting("Consent"), 1);
        EXPECT_EQ(run.setting("ConsentSet", 0), c.options.settings.count("ConsentSet") ? 1 : 0)
            << "the player declines personalised advertising where it is asked";
    }
}

TEST(MainMenuPlayer, ClosesAParentsGateLeftOpenAndPlaysOn) {
    MenuRun run({.settings = {{"Consent", 1}, {"ConsentSet", 0}}});
    run.open();
    run.finishIntro();
    run.click("WebsiteButton");
    ASSERT_TRUE(run.shown("GatePanel"));
    // Keys a child tapped count towards the answer; the player closes the
    // gate as a grown-up who stays in the game would.
    run.click("GateKey 3");
    flow::autoplay::PlayContext play(run.t.engine(), run.driver, "");
    EXPECT_TRUE((*flow::autoplay::scenePlayer("MainMenuScript"))(play)) << play.failure();
    EXPECT_FALSE(run.shown("GatePanel"));
    EXPECT_TRUE(run.driver.handle({{"cmd", "urls"}})["urls"].empty()) << "nothing left the game";
    EXPECT_EQ(run.timeScale(), 1.0f);
    EXPECT_TRUE(run.reaches("LoadingScene", 240));
}

TEST(MainMenuPlayer, FinishesTheMenuFromWhereAChildLeftIt) {
    const struct {
        const char* what;
        std::vector<const char*> pressed;
        int framesAfter;
    } cases[] = {
        // The dim takes every touch while the pop-up comes up: a press on play is lost.
        {"rate-us pop-up coming up", {"RateButton"}, 0},
        {"rate-us pop-up nearly up", {"RateButton"}, 25},
        {"rate-us pop-up up", {"RateButton"}, 40},
        // The game is already on its way out; pressing again changes nothing.
        {"play pressed", {"PlayButton"}, 20},
        // The gate stops time, and with it the next button's wait.
        {"play pressed, then the website's gate opened", {"PlayButton", "WebsiteButton"}, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MenuRun run({.settings = {{"Consent", 1}, {"ConsentSet", 0}}});
        run.open();
        run.finishIntro();
        for (const char* button : c.pressed)
            run.click(button);
        run.t.step(c.framesAfter);
        flow::autoplay::PlayContext play(run.t.engine(), run.driver, "");
        EXPECT_TRUE((*flow::autoplay::scenePlayer("MainMenuScript"))(play)) << play.failure();
        EXPECT_TRUE(run.reaches("LoadingScene", 240));
        EXPECT_EQ(run.timeScale(), 1.0f);
    }
}
