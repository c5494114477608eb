// The main menu as the player meets it: the first runs online and offline,
// the stored privacy and consent answers, the intro, the privacy-policy
// page, the kept music and the banner and advertisement flags.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/platform/Device.h"
#include "engine/scene/SceneManager.h"
#include "flow/GameManager.h"
#include "tests/frontend/MenuFixture.h"

using frontend_tests::Json;
using frontend_tests::MenuRun;
using frontend_tests::RunOptions;

namespace {

// The order counts: shownButtons() answers in it, and tests compare that answer with this whole
// list. ExitButton stands at index 2, the number the hidden-button test expects.
const std::vector<std::string> kMenuButtons{"PlayButton", "PrivacyButton", "ExitButton",
                                            "WebsiteButton", "RateButton"};
// A scene with one bare object, used to leave the menu and come back. A run has to add it before
// it can visit it.
const Json kElsewhere = {{"name", "Elsewhere"}, {"objects", {{{"name", "Thing"}}}}};

// Lists the menu buttons that are visible now, in the order of kMenuButtons, so an equal list
// means all five are shown and an empty one means none is.
std::vector<std::string> shownButtons(MenuRun& run) {
    std::vector<std::string> out;
    for (const std::string& b : kMenuButtons)
        if (run.shown(b))
            out.push_back(b);
    return out;
}

// Walks the whole world, because a lookup by name would find one object and hide the fact that
// there are two.
int countNamed(MenuRun& run, const std::string& name) {
    int n = 0;
    run.t->world().forEach([&](engine::GameObject& o) { n += o.name == name ? 1 : 0; });
    return n;
}

}  // namespace

// --- first run and later starts ---

TEST(MainMenuStart, FirstRunOnlineAsksForPrivacyWithTheGamePaused) {
    MenuRun run;
    run.open();
    run.t.step();
    EXPECT_TRUE(run.get("GameManager.mobAdsInitialized").get<bool>());
    EXPECT_TRUE(shownButtons(run).empty()) << "the buttons wait for the privacy pop-up";
    EXPECT_TRUE(run.shown("ConsentPanel")) << "nobody has answered the consent question yet";
    EXPECT_FALSE(run.shown("PrivacyPopUp"));

    // One second is 60 frames; the limit of 75 leaves a quarter of a second to spare.
    run.until("#PrivacyPopUp.activeSelf", true, 75);  // one second of game time
    EXPECT_EQ(run.timeScale(), 0.0f);
    EXPECT_FALSE(run.shown("WebsiteButton"));
    EXPECT_FALSE(run.shown("ExitPopUp")) << "the back key does nothing while the notice is up";
    // The notice mutes the button sounds alone, and dismissing it brings them back to 0.5 below.
    EXPECT_EQ(run.volume("ButtonSounds"), 0.0f);
    EXPECT_EQ(run.volume("BGMusic"), 0.8f) << "the music keeps playing";
    EXPECT_EQ(run.volume("SoundManager"), 1.0f) << "so does the sound hub";
    EXPECT_FALSE(run.hasSetting("Consent"));

    run.click("Decline");  // the grown-up answers first: the panel lies over the notice
    EXPECT_FALSE(run.shown("ConsentPanel"));
    run.click("PopUpOkay");
    EXPECT_EQ(run.setting("Consent"), 1);
    EXPECT_EQ(shownButtons(run), kMenuButtons);
    EXPECT_TRUE(run.shown("ExitPopUp"));
    EXPECT_EQ(run.timeScale(), 1.0f);
    EXPECT_EQ(run.volume("ButtonSounds"), 0.5f);
    // The menu's start only asked for the initialisation, which takes some frames to complete, so
    // the test waits for it here.
    run.until("MobAdsNetwork.initialized", true);
}

TEST(MainMenuStart, FirstRunOfflineLeavesAdvertisingAloneButStillShowsTheNotice) {
    MenuRun run({.online = false});
    run.open();
    run.t.step();
    // Online, a start with nothing stored writes 0 here. Offline the setting is not touched at
    // all.
    EXPECT_FALSE(run.hasSetting("ConsentSet"));
    EXPECT_FALSE(run.get("GameManager.mobAdsInitialized").get<bool>());
    EXPECT_TRUE(run.shown("ConsentPanel"));
    run.until("#PrivacyPopUp.activeSelf", true, 75);
    EXPECT_EQ(run.timeScale(), 0.0f);
    // Two more seconds of frames, so that an initialisation that merely started late would show
    // up.
    run.t.step(120);
    EXPECT_FALSE(run.get("MobAdsNetwork.initialized").get<bool>());
}

TEST(MainMenuStart, AfterTheNoticeWasDismissedTheButtonsComeBackAtOnce) {
    MenuRun run({.settings = {{"Consent", 1}, {"ConsentSet", 0}}});
    run.open();
    run.t.step();
    EXPECT_EQ(shownButtons(run), kMenuButtons);
    // The notice would come up after one second, so two seconds without it show that it is not
    // coming.
    run.t.step(120);
    EXPECT_FALSE(run.shown("PrivacyPopUp"));
    EXPECT_EQ(run.timeScale(), 1.0f);
}

TEST(MainMenuStart, AConsentValueOtherThanOneAsksAgainAndDismissingRepairsIt) {
    // A damaged settings file must never leave the menu without its play button.
    for (int stored : {2, -1, 7}) {
        // Only 1 counts as dismissed. The values 2, -1 and 7 are all treated like a first run, and
        // the buttons wait for the notice.
        SCOPED_TRACE("Consent = " + std::to_string(stored));
        MenuRun run({.settings = {{"Consent", stored}, {"ConsentSet", 0}}});
        run.add(kElsewhere);
        run.open();
        run.t.step();
        EXPECT_TRUE(shownButtons(run).empty()) << "the buttons wait for the privacy pop-up";
        run.until("#PrivacyPopUp.activeSelf", true, 75);
        EXPECT_EQ(run.timeScale(), 0.0f);

        run.click("PopUpOkay");
        EXPECT_EQ(run.setting("Consent"), 1) << "dismissing it stores the proper value";
        EXPECT_EQ(shownButtons(run), kMenuButtons);
        EXPECT_EQ(run.timeScale(), 1.0f);
        // The play button cannot be pressed until the intro has run, so being shown is not enough:
        // the check below makes sure it also works after the repair.
        run.finishIntro();
        EXPECT_TRUE(run.get("#PlayButton.interactable").get<bool>());

        // Repaired for good: the next visit brings the buttons back at once.
        run.visit("Elsewhere");
        run.visit("1. Main Menu Scene");
        // Past the second after which the notice would have come up again.
        run.t.step(120);
        EXPECT_EQ(shownButtons(run), kMenuButtons);
        EXPECT_FALSE(run.shown("PrivacyPopUp"));
    }
}

// --- the consent answer: the menu never answers for the player ---

TEST(MainMenuConsent, TheMenuStartStoresNoConsentAndNeverOverwritesAnAnswer) {
    // For both optionals, nullopt means that the setting is not stored at all, which is different
    // from a stored 0.
    struct Case {
        bool online;
        std::optional<int> stored;
        std::optional<int> after;
    };
    // The first and fourth rows are the only ones without a stored answer. Online the start writes
    // 0 for it, offline nothing. In the other four the value stays as it was.
    const Case cases[] = {
        {true, std::nullopt, 0}, {true, 0, 0},  {true, 1, 1}, {false, std::nullopt, std::nullopt},
        {false, 0, 0},           {false, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.online ? "online" : "offline") + ", stored " +
                     (c.stored ? std::to_string(*c.stored) : "nothing"));
        // Nothing is stored unless the case says so, which makes the nullopt rows true first runs.
        RunOptions o{.online = c.online};
        if (c.stored)
            o.settings["ConsentSet"] = *c.stored;
        MenuRun run(o);
        run.open();
        run.t.step(3);
        // Reading a setting that is not stored gives -99, so one comparison covers both a value
        // and its absence.
        EXPECT_EQ(run.setting("ConsentSet"), c.after.value_or(-99)) << "-99: nothing stored";
        // Compared with what was stored before the start, not after it. In the first row the
        // setting is 0 by now, yet the panel is up, because that 0 is no grown-up's answer.
        EXPECT_EQ(run.shown("ConsentPanel"), !c.stored.has_value())
            << "the panel asks exactly while no answer is stored";
    }
}

TEST(MainMenuConsent, AGrownUpsAnswerSurvivesEveryLaterMenuStart) {
    for (const char* button : {"Accept", "Decline"}) {
        SCOPED_TRACE(button);
        const int expected = std::string(button) == "Accept" ? 1 : 0;
        MenuRun run;
        run.add(kElsewhere);
        run.open();
        run.t.step();
        run.click(button);
        EXPECT_EQ(run.setting("ConsentSet"), expected);
        EXPECT_FALSE(run.shown("ConsentPanel"));
        // Leaving and coming back starts the menu a second time with the answer already stored.
        // That start must keep a 1 and must not ask again after a 0.
        run.visit("Elsewhere");
        run.visit("1. Main Menu Scene");
        run.t.step(3);
        EXPECT_EQ(run.setting("ConsentSet"), expected);
        EXPECT_FALSE(run.shown("ConsentPanel"));
    }
}

TEST(MainMenuConsent, ThePrivacyPanelOpensFromTheConsentPanelAndCloses) {
    MenuRun run;
    run.open();
    run.t.step();
    run.click("ConsentRead");
    EXPECT_TRUE(run.shown("PrivacyPanel"));
    run.click("PanelOkay");
    EXPECT_FALSE(run.shown("PrivacyPanel"));
    EXPECT_TRUE(run.shown("ConsentPanel")) << "reading the policy answers nothing";
    // The online start may already have stored a 0, so the setting's absence cannot be required.
    // What must not be there is a 1.
    EXPECT_FALSE(run.hasSetting("ConsentSet") && run.setting("ConsentSet") == 1);
}

// --- a button hidden before the notice ---

TEST(MainMenuButtons, AButtonHiddenBeforeTheNoticeStaysHiddenAfterEveryRestore) {
    MenuRun run({.settings = {{"Consent", 1}, {"ConsentSet", 0}}});
    Json doc = MenuRun::menuScene();
    // Changed in the scene data before it is opened, so that the button is already hidden when the
    // menu's scripts start.
    MenuRun::element(doc, "ExitButton")["active"] = false;
    run.open(doc);
    run.t.step();
    // The start notes the index of each button it finds hidden. ExitButton is the third, so the
    // list holds a single 2.
    EXPECT_EQ(run.get("UIEffectAndAdsScript.buttonsWhichAreFalse"), Json::array({2}));
    EXPECT_FALSE(run.shown("ExitButton"));
    EXPECT_TRUE(run.shown("PlayButton"));

    // The privacy page shows it while the notice is up ...
    run.click("PrivacyButton");
    run.click("ReadPolicy");
    run.click("PageClose");
    // Closing the page shows the button whatever was noted, so the noted index has to take effect
    // again at the next hide.
    EXPECT_TRUE(run.shown("ExitButton"));
    run.click("PopUpOkay");
    // ... but the next time the notice hides the buttons, it does not come back.
    run.click("PrivacyButton");
    EXPECT_FALSE(run.shown("ExitButton"));
    run.click("PopUpOkay");
    EXPECT_FALSE(run.shown("ExitButton"));
    EXPECT_TRUE(run.shown("PlayButton"));
    // Noted again by the menu button's hide (it was still hidden then); never removed.
    EXPECT_EQ(run.get("UIEffectAndAdsScript.buttonsWhichAreFalse"), Json::array({2, 2}));
}

// --- the intro and the play button ---

TEST(MainMenuIntro, ThePlayButtonCanOnlyBePressedOnceTheIntroHasRun) {
    MenuRun run({.settings = {{"Consent", 1}, {"ConsentSet", 0}}});
    run.open();
    // One second in, the intro is still running, which the two checks below confirm before the
    // press is tried.
    run.t.step(60);
    EXPECT_FALSE(run.get("#PlayButton.interactable").get<bool>());
    EXPECT_FALSE(run.get("#Chef.animator").get<bool>()) << "still walking in";
    run.click("PlayButton");
    // Time for a scene change to show itself if the early press had started one.
    run.t.step(150);
    EXPECT_EQ(run.driver.state()["scene"], "1. Main Menu Scene")
        << "a press during the intro does nothing";

    // With the intro over, the chef and the title must stand exactly at their end positions.
    run.finishIntro();
    const Json chef = run.get("#Chef.position");
    EXPECT_NEAR(chef[0].get<float>(), -3.96f, 1e-4);
    EXPECT_NEAR(chef[1].get<float>(), 0.03f, 1e-4);
    const Json title = run.get("#Title.localPosition");
    EXPECT_NEAR(title[0].get<float>(), -0.12f, 1e-4);
    EXPECT_NEAR(title[1].get<float>(), 1.03f, 1e-4);
    // The chef's animator was off during the walk, as the earlier check shows. Once the intro has
    // placed both figures, their animators take over.
    EXPECT_TRUE(run.get("#Chef.animator").get<bool>());
    EXPECT_TRUE(run.get("#Title.animator").get<bool>());
    // Index 3 of a colour is its alpha, so the button has faded in completely.
    EXPECT_FLOAT_EQ(run.get("#PlayButton.color")[3].get<float>(), 1.0f);
    EXPECT_FALSE(run.get("MainMenuScript.opened").get<bool>());
}

TEST(MainMenuIntro, ThePlayButtonLeadsThroughTheLoadingScreenToTheChef) {
    MenuRun run({.settings = {{"Consent", 1}, {"ConsentSet", 0}}});
    run.open();
    run.finishIntro();
    const std::string chefScene = "2. Chef Dress Up Scene";
    // If the run's catalog has no such scene, an empty one of that name is enough, since the test
    // only asks whether it is reached.
    if (!run.t->scenes().catalog().has(chefScene))
        run.add({{"name", chefScene}, {"objects", Json::array()}});
    run.click("PlayButton");
    EXPECT_TRUE(run.reaches("LoadingScene", 240));
    // Number 1 leads to the scene whose name begins with 2, so the number must not be read off the
    // name.
    EXPECT_EQ(run.get("LoadingScene.SceneNumber"), 1);
    EXPECT_TRUE(run.reaches(chefScene, 600));
}

TEST(MainMenuPage, ThePrivacyPageOpensFromTheNoticeAndCloses) {
    MenuRun run({.settings = {{"Consent", 1}, {"ConsentSet", 0}}});
    run.open();
    run.finishIntro();
    run.click("PrivacyButton");
    EXPECT_TRUE(run.shown("PrivacyPopUp"));
    EXPECT_EQ(run.timeScale(), 1.0f) << "opened from the menu, the notice does not pause";
    run.click("ReadPolicy");
    EXPECT_TRUE(run.shown("PrivacyPage"));
    // The flag is true exactly while the page is up: false after the intro, true here and false
    // again after the close.
    EXPECT_TRUE(run.get("MainMenuScript.opened").get<bool>());
    run.click("PageClose");
    EXPECT_FALSE(run.shown("PrivacyPage"));
    EXPECT_FALSE(run.get("MainMenuScript.opened").get<bool>());
    // The buttons return when the page closes, without a press on the notice's own button.
    EXPECT_TRUE(run.shown("PrivacyButton"));
    EXPECT_TRUE(run.shown("PlayButton"));
    EXPECT_TRUE(run.shown("ExitButton"));
}

TEST(MainMenuPage, TheWebsiteButtonOpensTheAuthoredLink) {
    MenuRun run({.settings = {{"Consent", 1}, {"ConsentSet", 0}}});
    run.open();
    run.finishIntro();
    run.click("WebsiteButton");
    const auto& urls = run.t->device().openedUrls();
    // Required before the list is indexed, and it also catches a press that opens the link twice.
    ASSERT_EQ(urls.size(), 1u);
    // Compared with the field in the scene, so a new link there needs no change here.
    EXPECT_EQ(urls[0], run.get("UIEffectAndAdsScript.websiteLink").get<std::string>());
    // With a start position of 0, rfind can only match at the very beginning, so a result of 0
    // means the link starts with https.
    EXPECT_EQ(urls[0].rfind("https://", 0), 0u);
}

// --- the kept music ---

TEST(MainMenuMusic, TheMusicIsKeptAndReplacedByTheFreshCopyOnTheNextVisit) {
    MenuRun run({.settings = {{"Consent", 1}, {"ConsentSet", 0}}});
    run.add(kElsewhere);
    run.open();
    run.t.step();
    // The name is the same for every copy of the music, so only the id can tell the kept one from
    // a fresh one.
    const Json first = run.get("#BGMusic.id");
    EXPECT_EQ(run.get("MainMenuScript.bgMusic.id"), first);

    run.visit("Elsewhere");
    EXPECT_EQ(countNamed(run, "BGMusic"), 1);
    EXPECT_EQ(run.get("#BGMusic.id"), first) << "the music plays on through other scenes";

    // The menu scene brings its own music object, while the one from the first visit is still
    // alive. Without the replacement there would be two, both playing.
    run.visit("1. Main Menu Scene");
    run.t.step();
    EXPECT_EQ(countNamed(run, "BGMusic"), 1) << "the old copy is gone";
    const Json second = run.get("#BGMusic.id");
    EXPECT_NE(second, first);
    EXPECT_EQ(run.get("MainMenuScript.bgMusic.id"), second);

    // The second copy is kept in the same way as the first, so replacing it has not broken the
    // rule for later scenes.
    run.visit("Elsewhere");
    EXPECT_EQ(run.get("#BGMusic.id"), second);
}

// --- banner and advertisement flags ---

TEST(MenuEffects, TheMenuReShowsAHiddenBanner) {
    MenuRun run({.settings = {{"Consent", 1}, {"ConsentSet", 0}}});
    run.add(kElsewhere);
    run.open();
    run.t.step();
    // Checked before the flag is set by hand below, so that the final check proves a real change
    // from true to false.
    EXPECT_FALSE(run.get("GameManager.isBannerHide").get<bool>());
    // A loading screen hides the banner and owes a re-show.
    run.driver.set("GameManager.isBannerHide", true);
    run.visit("Elsewhere");
    run.visit("1. Main Menu Scene");
    run.t.step();
    EXPECT_FALSE(run.get("GameManager.isBannerHide").get<bool>());
    EXPECT_FALSE(run.get("GameManager.showAds").get<bool>())
        << "the menu asks for no full-screen ad";
}

TEST(MenuEffects, OtherScenesSetTheirOwnBannerAndAdvertisementFlags) {
    // The first three fields are the input, the last two the flags the scene's script must leave
    // behind.
    struct Case {
        bool online, showBannerAd, showConsoliAds;
        bool showAds, isBannerHide;
    };
    // In all three rows isBannerHide is the opposite of showBannerAd, online or not. The first and
    // third rows want a full-screen advertisement, but only the online one gets showAds.
    const Case cases[] = {
        {true, false, true, true, true},
        {true, true, false, false, false},
        {false, false, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "online " << c.online << ", banner " << c.showBannerAd
                                        << ", full-screen " << c.showConsoliAds);
        MenuRun run({.online = c.online, .settings = {{"Consent", 1}, {"ConsentSet", 0}}});
        run.open();  // the menu initialises the advertising service when it can
        run.t.step();
        // Set by hand because the offline menu leaves it false. With it true in every row, the
        // missing connection is what keeps showAds false in the third.
        run.driver.set("GameManager.mobAdsInitialized", true);
        // A scene with nothing but the script, so the flags read below can only come from its two
        // fields.
        run.add({{"name", "Other Scene"},
                 {"objects",
                  {{{"name", "Effects"},
                    {"behaviours",
                     {{{"class", "UIEffectAndAdsScript"},
                       {"fields",
                        {{"showBannerAd", c.showBannerAd},
                         {"showConsoliAds", c.showConsoliAds}}}}}}}}}});
        run.visit("Other Scene");
        run.t.step();
        EXPECT_EQ(run.get("GameManager.showAds").get<bool>(), c.showAds);
        EXPECT_EQ(run.get("GameManager.isBannerHide").get<bool>(), c.isBannerHide);
        // Expected in every row, so it depends neither on the connection nor on the two fields.
        EXPECT_TRUE(run.t->input().multiTouch);
    }
}
