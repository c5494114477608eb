// [Ads] The advertising service's single-instance rule and the effects of
// its operations, on the built-in stand-in network, through buttons.
#include "engine/Engine.h"
#include "engine/ads/StandInAdNetwork.h"
#include "frontend/MobAdsNetwork.h"
#include "tests/flow/FlowFixture.h"
#include "tests/frontend/MenuFixture.h"

namespace flow_test {
namespace {

constexpr const char* kAdsScene = "Flow Ads Scene";

class MobAdsNetworkTest : public FlowTest {
  protected:
    // Each test starts with the scene's own service present but not yet initialised; tests that
    // need the network call initialise() themselves.
    MobAdsNetworkTest() { openScene(fixtureScene("ads_scene.json")); }

    /// The fixture's buttons without a service of their own: they reach the kept one.
    static Json adsPanel(const std::string& name) {
        Json doc = fixtureScene("ads_scene.json", name);
        // Relies on the service being the first entry of the fixture's objects; putting another
        // object before it would leave a second service in the panel scene.
        doc["objects"].erase(0);
        return doc;
    }
    // Counts over the whole world rather than by name, so a surplus service is found whatever its
    // object is called.
    int liveServices() {
        int n = 0;
        for (engine::GameObject* o : engine().world().objects())
            n += o->get<frontend::MobAdsNetwork>() != nullptr;
        return n;
    }
    Json banner() { return ads()["banner"]; }
    void tapCloseButton() {
        // Aims at the middle of the button as the network reports it, so the tests hold no screen
        // position of their own.
        const engine::ScreenRect r = engine::ads::StandInAdNetwork::current()->closeButtonRect();
        ASSERT_TRUE(driver.tap({{"screen", {r.x + r.w / 2, r.y + r.h / 2}}})["ok"].get<bool>());
    }
    void initialise() {
        press("#Init");
        game.step(70);  // the stand-in answers within half a second
        ASSERT_EQ(ads()["initialized"], true);
    }
};

TEST_F(MobAdsNetworkTest, ASecondServiceLosesItsObjectAndTheFirstOneLivesOn) {
    frontend::MobAdsNetwork* first = frontend::MobAdsNetwork::instance;
    ASSERT_NE(first, nullptr);
    // The id is taken before the second load, because a copy would carry the same name and only
    // the id tells the two apart.
    const engine::ObjectId id = first->object().id();
    openScene(fixtureScene("ads_scene.json", "Flow Ads Scene Again"));
    game.step();
    EXPECT_EQ(frontend::MobAdsNetwork::instance, first);
    EXPECT_EQ(liveServices(), 1);
    EXPECT_EQ(value("#MobAdsNetwork.id"), id) << "the kept service survived the load";
    EXPECT_EQ(ads()["initializeCalls"], 0) << "the copy never reached the network";
}

TEST_F(MobAdsNetworkTest, OperationsBeforeInitialisationDoNothingAndDoNotFail) {
    logLines();
    for (const char* button : {"#ShowBanner", "#HideBanner", "#ShowInterstitial"})
        press(button);
    game.step(60);
    const Json record = ads();
    EXPECT_EQ(record["initializeCalls"], 0);
    EXPECT_EQ(record["banner"]["exists"], false);
    EXPECT_EQ(record["interstitialShows"], 0);
    EXPECT_TRUE(record["requests"].empty());
    // Only lines at error level fail the test; a warning about the missing initialisation would
    // pass.
    for (const Json& line : logLines())
        EXPECT_NE(line["level"], "error") << line.dump();
}

TEST_F(MobAdsNetworkTest, InitialisationLoadsTheThreeKindsWithTheGameKeyword) {
    initialise();
    EXPECT_EQ(value("MobAdsNetwork.initialized"), true);
    // The order is part of the check: interstitial first, then banner, then rewarded.
    const Json requests = ads()["requests"];
    ASSERT_EQ(requests.size(), 3u) << requests.dump();
    EXPECT_EQ(requests[0]["kind"], "interstitial");
    EXPECT_EQ(requests[1]["kind"], "banner");
    EXPECT_EQ(requests[2]["kind"], "rewarded");
    for (const Json& r : requests) {
        EXPECT_EQ(r["keywords"], Json::array({"game"}));
        // The list holds one pair that begins with a string, which nlohmann::json turns into the
        // object {"npa": "1"}.
        EXPECT_EQ(r["extras"], Json({{"npa", "1"}})) << "no consent stored";
    }
    // Once initialised, a further call does nothing.
    press("#Init");
    game.step(70);
    EXPECT_EQ(ads()["initializeCalls"], 1);
}

TEST_F(MobAdsNetworkTest, BannerShowsAndHidesOnRequest) {
    initialise();
    // The banner is up after initialisation alone, without a press on the show button.
    EXPECT_EQ(banner(), Json({{"exists", true}, {"visible", true}}));
    press("#HideBanner");
    EXPECT_EQ(banner()["visible"], false);
    // Hiding twice must leave it hidden, so the button cannot work as a toggle.
    press("#HideBanner");
    EXPECT_EQ(banner()["visible"], false);
    press("#ShowBanner");
    EXPECT_EQ(banner()["visible"], true);
}

TEST_F(MobAdsNetworkTest, InterstitialNeverShowsAtLaunchButDoesOnceTheGameHasMovedOn) {
    initialise();
    press("#ShowInterstitial");
    EXPECT_EQ(ads()["interstitialShows"], 0) << "no full-screen advertisement at launch";

    // The panel scene brings no service, so the press there reaches the one kept from the first
    // scene, which now agrees to show.
    openScene(adsPanel("Flow Ads Panel"));
    game.step();
    press("#ShowInterstitial");
    EXPECT_EQ(ads()["interstitialShows"], 1);
    EXPECT_TRUE(engine::ads::StandInAdNetwork::current()->cardShowing());
    // A shown advertisement is used up until the next one loads.
    press("#ShowInterstitial");
    EXPECT_EQ(ads()["interstitialShows"], 1);
}

TEST_F(MobAdsNetworkTest, TheCardTakesTouchesAndClosesByItsButtonOrWithinFiveSeconds) {
    initialise();
    openScene(adsPanel("Flow Ads Panel"));
    game.step();
    press("#ShowInterstitial");
    const auto* network = engine::ads::StandInAdNetwork::current();
    ASSERT_TRUE(network->cardShowing());
    // A touch on the card does not reach the game below it.
    press("#HideBanner");
    EXPECT_EQ(banner()["visible"], true);
    tapCloseButton();
    EXPECT_FALSE(network->cardShowing());
    // The same press that did nothing under the card now works, which shows that the card, not the
    // button, held it back.
    press("#HideBanner");
    EXPECT_EQ(banner()["visible"], false);

    // The next one has loaded after its close; left alone, it goes by itself.
    game.step(40);
    press("#ShowInterstitial");
    ASSERT_TRUE(network->cardShowing());
    // Five seconds at 60 frames a second, with two frames to spare.
    game.step(5 * 60 + 2);
    EXPECT_FALSE(network->cardShowing());
}

TEST_F(MobAdsNetworkTest, ConsentStoredAsOneDropsTheNonPersonalisedExtra) {
    // Must be stored before initialise(), which sends the requests whose extras are checked below.
    driver.handle({{"cmd", "settings"}, {"set", {{"ConsentSet", 1}}}});
    initialise();
    const Json requests = ads()["requests"];
    ASSERT_EQ(requests.size(), 3u);
    for (const Json& r : requests)
        EXPECT_TRUE(r["extras"].empty()) << r.dump();
}

TEST_F(MobAdsNetworkTest, InterstitialUnitsAreUsedInTurnAfterEachCloseOrFailure) {
    const std::string unitA = "pub-0000000000000000/1000000002";
    const std::string unitB = "pub-0000000000000000/1000000004";
    // Authored as a build setting would be, before anything loads.
    frontend::MobAdsNetwork::instance->InterstitialIds = {unitA, unitB};
    initialise();
    openScene(adsPanel("Flow Ads Panel"));
    game.step();
    // Reads the record afresh at each call and keeps only the interstitial requests, in the order
    // they were sent.
    auto interstitialUnits = [&] {
        std::vector<std::string> units;
        // The named copy keeps the list alive through the loop; looping straight over a part of
        // the temporary could leave a dangling reference.
        const Json record = ads();
        for (const Json& r : record["requests"])
            if (r["kind"] == "interstitial")
                units.push_back(r["unit"].get<std::string>());
        return units;
    };
    for (int show = 0; show < 3; ++show) {
        // Gives the advertisement requested at the last close time to load before it is asked for.
        game.step(40);
        press("#ShowInterstitial");
        tapCloseButton();
        game.step();
    }
    // Three shows give four requests: unit A at initialisation, B after the first close, A after
    // the second and B after the third.
    EXPECT_EQ(interstitialUnits(), (std::vector<std::string>{unitA, unitB, unitA, unitB}));

    // A failed load moves on at once.
    ads({{"fill", false}});
    game.step(40);
    press("#ShowInterstitial");
    tapCloseButton();
    game.step(40);
    const std::vector<std::string> units = interstitialUnits();
    // Entries 4 and 5 carry on the turn after the four above, A and then B. The size is only a
    // lower bound, because with every load failing further requests may follow.
    ASSERT_GE(units.size(), 6u);
    EXPECT_EQ(units[4], unitA);
    EXPECT_EQ(units[5], unitB);
}

TEST_F(MobAdsNetworkTest, RateUsOpensTheStorePage) {
    press("#RateUs");
    // Comparing the whole list also proves that the page was opened just once.
    EXPECT_EQ(driver.handle({{"cmd", "urls"}})["urls"],
              Json::array({"market://details?id=com.example.frosting"}));
}

}  // namespace
}  // namespace flow_test

// The services' statics are readable by their names, as the objects themselves.
TEST(ServiceStatics, AreReadableByTheirNames) {
    frontend_tests::MenuRun run({.settings = {{"Consent", 1}, {"ConsentSet", 0}}});
    run.open();
    run.t.step();
    for (const char* path :
         {"MobAdsNetwork.instance", "SoundManager.instance", "ScreenFader.instance"}) {
        // The answer is kept whole, so that a failed lookup can print what the driver said.
        const frontend_tests::Json a = run.driver.handle({{"cmd", "get"}, {"path", path}});
        ASSERT_EQ(a["ok"], true) << path << ": " << a.dump();
        EXPECT_TRUE(a["value"].is_object()) << path << ": " << a.dump();
        EXPECT_TRUE(a["value"].contains("behaviours")) << path;
    }
    // A path may go on through the static to a member of the object it refers to.
    EXPECT_EQ(run.get("MobAdsNetwork.instance.name"), "MobAdsNetwork");
    // The statics can be read but not replaced through the driver: a set has to be refused, or a
    // test could swap a service under the running game.
    const frontend_tests::Json refused = run.driver.handle(
        {{"cmd", "set"}, {"path", "SoundManager.instance"}, {"value", "Somewhere"}});
    EXPECT_EQ(refused["ok"], false) << "set by the game alone";
}
