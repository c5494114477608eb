// The front end's pop-ups, pressed as the player presses them: the exit
// pop-up on the back key, the rate-us pop-up (from the menu's button and
// counter based), and the privacy notice opened from the menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/scene/SceneManager.h"
#include "tests/frontend/MenuFixture.h"

using frontend_tests::Json;
using frontend_tests::MenuRun;
using frontend_tests::RunOptions;

namespace {

// With these two settings stored, the intro runs on to the play button; a run without them meets
// the privacy notice first. ConsentSet is present though its value is 0.
const RunOptions kReturningPlayer{.settings = {{"Consent", 1}, {"ConsentSet", 0}}};

// Counts exact matches among the lines the log still keeps, so the difference between two calls is
// the number of openings in between.
int exitLogLines() {
    int n = 0;
    for (const engine::LogLine& l : engine::log::kept())
        n += l.text == "Exit Button Pressed" ? 1 : 0;
    return n;
}

/// A scene whose rate-us pop-up offers itself when the scene starts.
Json counterBasedScene(int afterHowMuchIteration) {
    // Builds a button whose press calls the given operation on the RateUs element; x alone sets
    // the two buttons apart.
    auto button = [](const char* name, const char* operation, int x) {
        return Json{{"name", name},
                    {"position", {x, -100}},
                    {"size", {200, 200}},
                    {"image", "buttons/rate"},
                    {"button",
                     {{"onPress",
                       {{{"behaviour", "RateUsScript"},
                         {"operation", operation},
                         {"target", "RateUs"}}}}}}};
    };
    // The pop-up starts inactive and the dim starts transparent and open to touches, so whatever
    // shows later was brought up by the script. The brace depth matters: nlohmann::json makes an
    // object of a list of pairs that begin with strings and an array of other lists, so a list of
    // elements needs its own outer pair.
    return {{"name", "Rate Scene"},
            {"ui",
             {{{"name", "RateUs"},
               {"stretch", true},
               {"behaviours",
                {{{"class", "RateUsScript"},
                  {"fields",
                   {{"blackTexture", "RateUs/Dim"},
                    {"rateUsPopUp", "RateUs/PopUp"},
                    {"isCounterBased", true},
                    {"rateUsLink", "com.example.cake"},
                    {"afterHowMuchIteration", afterHowMuchIteration}}}}}},
               {"children",
                {{{"name", "Dim"},
                  {"stretch", true},
                  {"image", {{"color", {1, 1, 1, 0}}, {"raycastTarget", false}}}},
                 {{"name", "PopUp"},
                  {"active", false},
                  {"size", {800, 500}},
                  {"image", "menu/card_small"},
                  {"children",
                   {button("Later", "WillRateUsLaterButton", -150),
                    button("Rate", "rateUsButton", 150)}}}}}}}}};
}

}  // namespace

// --- the exit pop-up ---

TEST(ExitPopUp, TheExitButtonAndTheBackKeyBothAskBeforeQuitting) {
    // These are the menu's buttons that must vanish behind the pop-up and return after "no".
    const std::vector<std::string> menuButtons{"PlayButton", "PrivacyButton", "ExitButton",
                                               "WebsiteButton", "RateButton"};
    // Both ways in go through the same checks. The lambdas capture nothing, which is what lets
    // them be stored as plain function pointers.
    const struct {
        const char* what;
        void (*open)(MenuRun&);
    } openers[] = {
        {"exit button", [](MenuRun& run) { run.click("ExitButton"); }},
        {"back key",
         [](MenuRun& run) {
             run.driver.key("down");
             run.driver.key("up");
         }},
    };
    for (const auto& opener : openers) {
        SCOPED_TRACE(opener.what);
        // A new run for each opener, because the one before it ended with quitting requested.
        MenuRun run(kReturningPlayer);
        run.open();
        run.finishIntro();
        // Taken as a baseline, so lines already in the log do not count towards this opening.
        const int logged = exitLogLines();

        opener.open(run);
        run.t.step(3);
        EXPECT_TRUE(run.shown("ExitPopBg"));
        EXPECT_TRUE(run.shown("ExitDim"));
        for (const std::string& b : menuButtons)
            EXPECT_FALSE(run.shown(b)) << b << " waits behind the pop-up";
        EXPECT_FALSE(run.t->device().quitRequested()) << "asking is not leaving";
        // One opening logs one line, even though three frames have passed.
        EXPECT_EQ(exitLogLines(), logged + 1);

        run.click("ExitNo");
        run.t.step(3);
        EXPECT_FALSE(run.shown("ExitPopBg"));
        EXPECT_FALSE(run.shown("ExitDim"));
        for (const std::string& b : menuButtons)
            EXPECT_TRUE(run.shown(b)) << b << " is back";
        EXPECT_FALSE(run.t->device().quitRequested());
        EXPECT_TRUE(run.get("#PlayButton.interactable").get<bool>());

        // Opened a second time, which also shows that "no" left the pop-up able to come back.
        opener.open(run);
        run.t.step(3);
        run.click("ExitYes");
        EXPECT_TRUE(run.t->device().quitRequested());
    }
}

TEST(ExitPopUp, HoldingEscapeOpensItOnce) {
    MenuRun run(kReturningPlayer);
    run.open();
    // A single frame, without waiting for the intro: the back key has to work before the play
    // button does.
    run.t.step();
    EXPECT_FALSE(run.shown("ExitPopBg"));
    EXPECT_FALSE(run.shown("ExitDim"));
    run.driver.key("down");
    // The key stays down for ten frames, yet one line is logged, so holding it does not open the
    // pop-up anew each frame.
    run.t.step(10);
    EXPECT_TRUE(run.shown("ExitPopBg"));
    EXPECT_TRUE(run.shown("ExitDim"));
    EXPECT_EQ(exitLogLines(), 1);
}

TEST(ExitPopUp, NoWhileEscapeIsStillHeldOpensItAgain) {
    MenuRun run(kReturningPlayer);
    run.open();
    run.t.step();
    run.driver.key("down");
    // The key was never released, so the pop-up closed here comes up again: the first opening
    // logged one line and this one makes two.
    run.click("ExitNo");
    run.t.step();
    EXPECT_TRUE(run.shown("ExitPopBg")) << "the key is still held";
    EXPECT_EQ(exitLogLines(), 2);

    // Released before the second "no", so nothing reopens the pop-up and the count stays at two.
    run.driver.key("up");
    run.click("ExitNo");
    run.t.step(5);
    EXPECT_FALSE(run.shown("ExitPopBg"));
    EXPECT_FALSE(run.shown("ExitDim"));
    EXPECT_EQ(exitLogLines(), 2);
}

TEST(ExitPopUp, YesClicksAndQuits) {
    MenuRun run(kReturningPlayer);
    run.open();
    run.t.step();
    run.driver.key("down");
    run.driver.key("up");
    run.driver.handle({{"cmd", "sounds"}});  // forget the start's sounds
    run.click("ExitYes");
    EXPECT_TRUE(run.t->device().quitRequested());
    const Json events = run.driver.handle({{"cmd", "sounds"}})["events"];
    bool clicked = false;
    // A missing clip falls back to null, which never equals the name, and one matching event among
    // the others is enough.
    for (const Json& e : events)
        clicked |= e.value("clip", Json()) == "ui/click" && e.value("source", "") == "ButtonSounds";
    EXPECT_TRUE(clicked) << events.dump();
}

TEST(ExitPopUp, TheBackKeyWaitsWhileThePrivacyNoticeIsUp) {
    // No settings are stored, so this run brings up the privacy notice by itself.
    MenuRun run;
    run.open();
    run.until("#PrivacyPopUp.activeSelf", true, 75);
    run.driver.key("down");
    run.t.step(3);
    EXPECT_FALSE(run.shown("ExitPopBg"));
    // Without a log line the press was ignored altogether, not answered by a pop-up hidden behind
    // the notice.
    EXPECT_EQ(exitLogLines(), 0);
}

// --- the rate-us pop-up ---

TEST(RateUs, TheMenuButtonOffersItOverADimmedPausedGame) {
    MenuRun run(kReturningPlayer);
    run.open();
    run.finishIntro();
    run.click("RateButton");
    EXPECT_TRUE(run.get("#RateDim.raycastTarget").get<bool>()) << "the dim catches touches at once";
    // The pop-up itself comes only after the dim's fade, so it is waited for, while the dim is
    // checked right after the press.
    run.until("#RateUsPopUp.activeSelf", true, 45);
    // The fourth component is the alpha, so the dim ends half opaque.
    EXPECT_NEAR(run.get("#RateDim.color")[3].get<float>(), 0.5f, 1e-4);
    EXPECT_TRUE(run.get("GameManager.rateUsActive").get<bool>());
    EXPECT_EQ(run.timeScale(), 0.0f);

    run.click("RateNow");
    EXPECT_TRUE(run.t->device().openedUrls().empty()) << "the store waits for the gate";
    EXPECT_TRUE(run.shown("RateUsPopUp")) << "the pop-up stays up under the gate";
    // The setting, the link and the return of game time are checked only after this, since
    // pressing the rate button alone changes none of them for good.
    run.passGate();
    EXPECT_EQ(run.setting("IsWeRated"), 1);
    EXPECT_EQ(run.t->device().openedUrls(),
              std::vector<std::string>{"market://details?id=com.frostingkitchen.dollcake"});
    EXPECT_EQ(run.timeScale(), 1.0f);
    EXPECT_FALSE(run.shown("RateUsPopUp"));
    EXPECT_FALSE(run.get("GameManager.rateUsActive").get<bool>());
    EXPECT_FALSE(run.get("#RateDim.raycastTarget").get<bool>());
    // The fade back runs after time has started again; the whole colour is compared, ending at
    // white with no opacity.
    run.until("#RateDim.color", Json::array({1, 1, 1, 0}), 45);

    run.click("RateButton");  // rated: never again
    run.t.step(60);
    EXPECT_FALSE(run.shown("RateUsPopUp"));
    EXPECT_FALSE(run.get("#RateDim.raycastTarget").get<bool>());
}

TEST(RateUs, OncePlayWasPressedItNeitherShowsNorStopsTime) {
    // Frames between the press on play and the press on rate: during the
    // next button's game-time wait (a stopped clock would hold it for ever),
    // and while the fader closes (a flag left set would hold the mini game).
    for (int gap : {0, 20, 45, 70}) {
        SCOPED_TRACE("rate pressed " + std::to_string(gap) + " frames after play");
        MenuRun run(kReturningPlayer);
        run.open();
        run.finishIntro();
        run.click("PlayButton");
        run.t.step(gap);
        run.click("RateButton");
        bool shown = false, stopped = false;
        // Stops at the loading scene, or after 240 frames if it never comes, in which case the
        // scene check below fails.
        for (int frame = 0; frame < 240 && run.t->scenes().activeScene() != "LoadingScene";
             ++frame) {
            // Gathered on every frame, so a pop-up or a stopped clock that lasts a single frame is
            // still caught.
            shown |= run.shown("RateUsPopUp");
            stopped |= run.timeScale() == 0;
            run.t.step();
        }
        // The press on rate must not hold up the play button's own way to the next scene.
        EXPECT_EQ(run.t->scenes().activeScene(), "LoadingScene");
        EXPECT_FALSE(shown);
        EXPECT_FALSE(stopped);
        EXPECT_FALSE(run.get("GameManager.rateUsActive").get<bool>());
    }
}

TEST(RateUs, OfflineItNeverShows) {
    MenuRun run({.online = false, .settings = {{"Consent", 1}, {"ConsentSet", 0}}});
    run.open();
    run.finishIntro();
    run.click("RateButton");
    // Longer than the 45 frames that are enough for the pop-up elsewhere in these tests, so its
    // absence is not mere lateness.
    run.t.step(60);
    EXPECT_FALSE(run.shown("RateUsPopUp"));
    EXPECT_FALSE(run.get("#RateDim.raycastTarget").get<bool>());
    EXPECT_EQ(run.timeScale(), 1.0f);
}

TEST(RateUs, LaterSkipsTheNextCounterBasedStarts) {
    struct Case {
        int afterHowMuchIteration;
        std::vector<int> offeredAt;  ///< scene starts (1-based) that offer it, over seven
    };
    // Each "later" skips as many starts as the setting says. With 4, start 1 offers, starts 2 to 5
    // are skipped and start 6 offers again; the next offer would be start 11, beyond the seven.
    // With 1, every other start offers, and with 0 none is skipped.
    const Case cases[] = {
        {0, {1, 2, 3, 4, 5, 6, 7}},
        {1, {1, 3, 5, 7}},
        {4, {1, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("afterHowMuchIteration " + std::to_string(c.afterHowMuchIteration));
        // One run serves all seven starts, since the counter has to live on from one scene load to
        // the next; each case gets its own run.
        MenuRun run;
        run.add(counterBasedScene(c.afterHowMuchIteration));
        std::vector<int> offered;
        for (int start = 1; start <= 7; ++start) {
            run.visit("Rate Scene");
            run.t.step(45);  // the dim fades in over half a second
            // A start without an offer is a result, not a failure: it is left out of the list,
            // which is compared as a whole at the end.
            if (!run.shown("PopUp"))
                continue;
            offered.push_back(start);
            EXPECT_EQ(run.timeScale(), 0.0f);
            run.click("Later");
            EXPECT_EQ(run.timeScale(), 1.0f);
            // Pressing "later" sets the counter to the full number of starts to skip.
            EXPECT_EQ(run.get("RateUsScript.iterationCounter"), c.afterHowMuchIteration);
        }
        EXPECT_EQ(offered, c.offeredAt);
    }
}

TEST(RateUs, RatingStopsTheCounterBasedOffers) {
    MenuRun run;
    // With 0 the pop-up would come at every start, so its absence below can only be due to the
    // rating.
    run.add(counterBasedScene(0));
    run.visit("Rate Scene");
    run.t.step(45);
    run.click("Rate");
    run.passGate();  // the scene carries no gate: one is built for it
    EXPECT_EQ(run.setting("IsWeRated"), 1);
    for (int start = 0; start < 3; ++start) {
        run.visit("Rate Scene");
        run.t.step(45);
        EXPECT_FALSE(run.shown("PopUp"));
    }
}

// --- the privacy notice opened from the menu ---

TEST(PrivacyNotice, DismissingItSetsTheSceneSoundsToHalfEvenWhenNothingWasSilenced) {
    MenuRun run(kReturningPlayer);
    run.open();
    run.finishIntro();
    // The level before the notice, needed to show that dismissing it is what changes the sound.
    EXPECT_EQ(run.volume("ButtonSounds"), 1.0f);
    run.click("PrivacyButton");
    EXPECT_TRUE(run.shown("PrivacyPopUp"));
    EXPECT_FALSE(run.shown("PlayButton"));
    EXPECT_FALSE(run.shown("ExitPopUp"));
    EXPECT_EQ(run.volume("ButtonSounds"), 1.0f) << "opening it from the menu silences nothing";
    EXPECT_EQ(run.timeScale(), 1.0f);
    // Dismissing sets fixed levels instead of restoring old ones: ButtonSounds goes from 1 to 0.5
    // although opening the notice left it at 1. BGMusic has a level of its own, 0.8, and
    // SoundManager stays at full volume.
    run.click("PopUpOkay");
    EXPECT_EQ(run.volume("ButtonSounds"), 0.5f);
    EXPECT_EQ(run.volume("BGMusic"), 0.8f);
    EXPECT_EQ(run.volume("SoundManager"), 1.0f);
    EXPECT_TRUE(run.shown("PlayButton"));
    EXPECT_TRUE(run.shown("WebsiteButton"));
    EXPECT_TRUE(run.shown("ExitPopUp"));
}

// --- every button sounds ---

TEST(MenuButtons, EveryButtonMakesItsClick) {
    // The rows with returningPlayer false are the buttons of the first start's consent screens,
    // which need a run without stored settings.
    const struct {
        const char* button;
        std::vector<const char*> before;  ///< buttons pressed first, to bring it up
        bool returningPlayer;
    } rows[] = {
        {"PlayButton", {}, true},
        {"ExitButton", {}, true},
        {"PrivacyButton", {}, true},
        {"WebsiteButton", {}, true},
        {"RateButton", {}, true},
        {"ExitNo", {"ExitButton"}, true},
        {"ExitYes", {"ExitButton"}, true},
        {"RateLater", {"RateButton"}, true},
        {"RateNow", {"RateButton"}, true},
        {"ReadPolicy", {"PrivacyButton"}, true},
        {"PopUpOkay", {"PrivacyButton"}, true},
        {"PageClose", {"PrivacyButton", "ReadPolicy"}, true},
        {"ConsentRead", {}, false},
        {"Decline", {}, false},
        {"Accept", {}, false},
        {"PanelOkay", {"ConsentRead"}, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.button);
        MenuRun run(r.returningPlayer ? kReturningPlayer : RunOptions{});
        run.open();
        // A returning player's buttons wait for the end of the intro, while the consent buttons
        // are there after one frame.
        if (r.returningPlayer)
            run.finishIntro();
        else
            run.t.step();
        for (const char* b : r.before) {
            run.click(b);
            run.t.step(40);  // the rate-us pop-up fades in
        }
        // Reading the sounds here drops those of the start and of the buttons pressed on the way,
        // so only the button under test can satisfy the check.
        run.driver.handle({{"cmd", "sounds"}});
        run.click(r.button);
        const Json events = run.driver.handle({{"cmd", "sounds"}})["events"];
        bool sounded = false;
        // Any effect with a clip will do; which clip it is does not matter here.
        for (const Json& e : events)
            sounded |= e.value("kind", "") == "effect" && !e.value("clip", Json()).is_null();
        EXPECT_TRUE(sounded) << events.dump();
    }
}
