// The back key as a parent or a child presses it: in every pop-up of the
// front end it does what the pop-up's cross or "no" does; in a play scene it
// asks "back to the menu?" over the paused game; during loading it does nothing.
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/automation/Driver.h"
#include "engine/platform/Device.h"
#include "engine/scene/SceneManager.h"
#include "flow/RunState.h"
#include "tests/frontend/MenuFixture.h"
#include "tests/support/TestEngine.h"

namespace back_key_test {

using frontend_tests::Json;
using frontend_tests::MenuRun;

// Sends both halves of one key press. The menu tests step two frames before they look at the
// result, while the play scene tests look straight away.
void pressBack(engine::automation::Driver& driver) {
    driver.key("down");
    driver.key("up");
}

// Each case gets a fresh MenuRun: `open` brings the pop-up up, the shared loop presses back and
// checks that it closed, and `check` then looks at what that particular pop-up should leave
// behind.
TEST(BackKeyInPopUps, DoesWhatTheCrossOrNoDoes) {
    const struct {
        const char* popUp;
        frontend_tests::RunOptions options;
        void (*open)(MenuRun&);
        void (*check)(MenuRun&);
    } cases[] = {
        {"the consent question",
         {},
         [](MenuRun& run) { run.t.step(); },
         [](MenuRun& run) {
             EXPECT_EQ(run.setting("ConsentSet"), 0) << "declined, as the cross does";
         }},
        {"the ads-info page",
         {},
         [](MenuRun& run) {
             run.t.step();
             run.click("ConsentRead");
         },
         [](MenuRun& run) {
             EXPECT_TRUE(run.shown("ConsentPanel")) << "back to the question, still unanswered";
         }},
        {"the privacy notice",
         {.settings = {{"Consent", 1}, {"ConsentSet", 0}}},
         [](MenuRun& run) {
             run.finishIntro();
             run.click("PrivacyButton");
         },
         [](MenuRun& run) { EXPECT_TRUE(run.shown("PrivacyButton")); }},
        {"the privacy page",
         {.settings = {{"Consent", 1}, {"ConsentSet", 0}}},
         [](MenuRun& run) {
             run.finishIntro();
             run.click("PrivacyButton");
             run.click("ReadPolicy");
         },
         [](MenuRun& run) {
             EXPECT_FALSE(run.get("MainMenuScript.opened").get<bool>());
             EXPECT_TRUE(run.shown("PrivacyPopUp")) << "the notice it was opened from";
         }},
        {"the exit pop-up",
         {.settings = {{"Consent", 1}, {"ConsentSet", 0}}},
         [](MenuRun& run) {
             run.finishIntro();
             // The first back press opens this pop-up on the bare menu, and the loop's press then
             // has to close it without asking the device to quit.
             pressBack(run.driver);
             run.t.step(2);
             ASSERT_TRUE(run.shown("ExitPopBg"));
         },
         [](MenuRun& run) {
             EXPECT_TRUE(run.shown("PlayButton"));
             EXPECT_FALSE(run.t->device().quitRequested());
         }},
        {"the rate-us pop-up",
         {.settings = {{"Consent", 1}, {"ConsentSet", 0}}},
         [](MenuRun& run) {
             run.finishIntro();
             run.click("RateButton");
             run.until("#RateUsPopUp.activeSelf", true, 45);
         },
         [](MenuRun& run) {
             EXPECT_EQ(run.timeScale(), 1.0f) << "the game goes on";
             // Passes both when the setting was never written and when it is 0; it is read only if
             // it exists.
             EXPECT_FALSE(run.hasSetting("IsWeRated") && run.setting("IsWeRated") != 0);
         }},
    };
    // Runs parallel to `cases`: entry i is the object that case i must show and then close. The
    // second case, the ads-info page, is checked as PrivacyPanel, for example. A case added or
    // moved above needs the same change here, or the loop looks at the wrong pop-up.
    const char* popUps[] = {"ConsentPanel", "PrivacyPanel", "PrivacyPopUp",
                            "PrivacyPage",  "ExitPopBg",    "RateUsPopUp"};
    int i = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.popUp);
        MenuRun run(c.options);
        run.open();
        c.open(run);
        const std::string popUp = popUps[i++];
        ASSERT_TRUE(run.shown(popUp));
        // Opening the pop-up may itself have clicked buttons, so this answer is dropped and only
        // the one fetched after the key press is searched.
        run.driver.handle({{"cmd", "sounds"}});
        pressBack(run.driver);
        run.t.step(2);
        EXPECT_FALSE(run.shown(popUp)) << "closed by the back key";
        // One press must not close the pop-up and also reach the menu beneath, where back asks
        // whether to leave.
        EXPECT_FALSE(run.shown("ExitPopBg")) << "and the key did nothing more";
        c.check(run);
        const Json events = run.driver.handle({{"cmd", "sounds"}})["events"];
        bool clicked = false;
        // An event without a clip yields a null value here, which simply does not match.
        for (const Json& e : events)
            clicked |= e.value("clip", Json()) == "ui/click";
        EXPECT_TRUE(clicked) << "the button's own click: " << events.dump();
    }
}

TEST(BackKeyInPopUps, TheNextPressOnTheBareMenuAsksToLeave) {
    MenuRun run({.settings = {{"Consent", 1}, {"ConsentSet", 0}}});
    run.open();
    run.finishIntro();
    // The presses open, close and open again; the third shows that closing the question leaves the
    // key working.
    for (bool open : {true, false, true}) {
        pressBack(run.driver);
        run.t.step(2);
        EXPECT_EQ(run.shown("ExitPopBg"), open);
    }
}

class BackKeyInAPlayScene : public ::testing::Test {
  protected:
    // The run state is global and would carry over from an earlier test, so it is reset before the
    // scene loads. The scene then runs ninety steps before a test touches it.
    BackKeyInAPlayScene() : driver(t.engine()) {
        flow::resetRunState();
        t.loadCatalogScene("2. Chef Dress Up Scene");
        driver.step(90);
    }
    Json value(const std::string& path) { return driver.value(path); }
    // The pop-up counts as open when the driver can find it by name.
    bool popUpOpen() { return driver.find("BackToMenuPopUp")["ok"].get<bool>(); }

    // The engine must stay declared before the driver: members are built in this order, and the
    // driver is made from `t.engine()`.
    testing_support::TestEngine t;
    engine::automation::Driver driver;
};

TEST_F(BackKeyInAPlayScene, AsksOverThePausedGameAndNoResumesExactly) {
    const Json hatBefore = value("#Hat (1).position");
    pressBack(driver);
    ASSERT_TRUE(popUpOpen());
    // Taken once the pop-up is open, so the later comparison covers only the paused stretch.
    const auto gameTime = t->time().time;
    EXPECT_EQ(t->time().timeScale, 0.0f);
    const Json hint = value("#Hint Hand.position");
    driver.step(120);
    EXPECT_EQ(value("#Hint Hand.position"), hint) << "the game stands still under the pop-up";
    EXPECT_FLOAT_EQ(t->time().time, gameTime);

    // A drag on the hat under the pop-up reaches nothing.
    driver.drag(Json("#Hat (1)"), Json::array({0, 2}));
    EXPECT_EQ(value("#Hat (1).position"), hatBefore);
    // Still -1, the value of a slot that was never dressed, so the drag did not count as a choice
    // either.
    EXPECT_EQ(value("DressingScript.hatNum"), -1);

    ASSERT_TRUE(driver.click("#BackToMenuNo")["ok"].get<bool>());
    EXPECT_FALSE(popUpOpen());
    EXPECT_EQ(t->time().timeScale, 1.0f);
    EXPECT_EQ(t->scenes().activeScene(), "2. Chef Dress Up Scene");
    driver.step(1);
    EXPECT_GT(t->time().time, gameTime) << "and goes on from there";

    // The hat can be dressed as before.
    driver.drag(Json("#Hat (1)"), Json("#Slot Glow"));
    // The hats are named from 1 but hatNum counts from 0, so "Hat (1)" gives 0.
    EXPECT_EQ(value("DressingScript.hatNum"), 0);
}

TEST_F(BackKeyInAPlayScene, TheBackKeyAgainIsNo) {
    pressBack(driver);
    ASSERT_TRUE(popUpOpen());
    pressBack(driver);
    EXPECT_FALSE(popUpOpen());
    // The second press must also restore the time scale, or the scene would stay frozen with no
    // pop-up to close.
    EXPECT_EQ(t->time().timeScale, 1.0f);
}

TEST_F(BackKeyInAPlayScene, YesGoesToTheMenuThroughTheLoadingScreen) {
    pressBack(driver);
    ASSERT_TRUE(driver.click("#BackToMenuYes")["ok"].get<bool>());
    // Steps one at a time so as to stop on the loading screen while it is still up. The limit of
    // 300 makes a change that never comes fail at the assert below instead of hanging.
    for (int i = 0; i < 300 && t->scenes().activeScene() != "LoadingScene"; ++i)
        driver.step(1);
    ASSERT_EQ(t->scenes().activeScene(), "LoadingScene");
    EXPECT_EQ(value("LoadingScene.SceneNumber"), 0) << "the menu is the scene it brings";

    // Nothing happens on the back key while loading.
    pressBack(driver);
    EXPECT_FALSE(popUpOpen());
    for (int i = 0; i < 900 && t->scenes().activeScene() == "LoadingScene"; ++i)
        driver.step(1);
    // The press made during loading must not stop the change of scene either: the menu still
    // arrives within the 900 steps allowed.
    EXPECT_EQ(t->scenes().activeScene(), "1. Main Menu Scene");
}

}  // namespace back_key_test
