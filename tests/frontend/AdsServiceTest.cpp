// [Ads] How the advertising service works behind its operations, driven
// through the developer scene's test panel on the stand-in network: the
// order of loads, one initialisation, consent reaching the adapter and the
// banner, the wait after failed loads, rewarded advertisements, an empty
// list of interstitial units and each handler's log line.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/ads/StandInAdNetwork.h"
#include "frontend/MobAdsNetwork.h"
#include "tests/flow/FlowFixture.h"

namespace flow_test {
namespace {

constexpr const char* kPanel = "Ads Test Panel";

class AdsService : public FlowTest {
  protected:
    /// The panel, loaded twice: full-screen advertisements never show on the
    /// scene the game opened with.
    void openPanel() {
        ASSERT_EQ(driver.load(kPanel)["ok"], true);
        ASSERT_EQ(driver.load(kPanel)["ok"], true);
    }
    // The default 70 frames leave time for the initialisation and the first loads to finish. Tests
    // that shorten the loads to one frame pass 5 instead.
    void initialise(int frames = 70) {
        press("#Initialize");
        game.step(frames);
    }
    // Filters the network's whole record, which reading does not empty. The sizes therefore only
    // grow, and tests compare a count taken before an action with one taken after it.
    Json requestsOf(const std::string& kind) {
        Json out = Json::array();
        const Json record = ads();  // kept: the loop reads into it
        for (const Json& r : record["requests"])
            if (r["kind"] == kind)
                out.push_back(r);
        return out;
    }
    // Takes the lines logged since the last read. A bare logLines() call in a test throws away
    // what came before, so that later counts cover only the step under test.
    std::vector<std::string> logTexts() {
        std::vector<std::string> texts;
        for (const Json& line : logLines())
            texts.push_back(line["text"].get<std::string>());
        return texts;
    }
    int count(const std::vector<std::string>& texts, const std::string& text) {
        return static_cast<int>(std::count(texts.begin(), texts.end(), text));
    }
    // Writes the stored setting directly, without a press on the panel, so the service has to
    // notice the change by itself.
    void setConsent(int value) {
        driver.handle({{"cmd", "settings"}, {"set", {{"ConsentSet", value}}}});
    }
};

TEST_F(AdsService, InitialisationStartsOnceAndLoadsInterstitialBannerRewardedInThatOrder) {
    openPanel();
    press("#Initialize");
    game.step(5);
    setConsent(1);
    press("#Initialize");  // before the first has completed
    EXPECT_EQ(ads()["mediationConsent"], true) << "the second call still passes the consent";
    game.step(70);
    const Json record = ads();
    // Both presses came through, yet the network was initialised once and the list below holds one
    // request of each kind.
    EXPECT_EQ(record["initializeCalls"], 1);
    EXPECT_EQ(record["initialized"], true);
    std::vector<std::string> kinds;
    for (const Json& r : record["requests"])
        kinds.push_back(r["kind"]);
    EXPECT_EQ(kinds, (std::vector<std::string>{"interstitial", "banner", "rewarded"}));
    EXPECT_EQ(value("MobAdsNetwork.interstitialCounter"), 0);
    EXPECT_TRUE(engine::ads::StandInAdNetwork::current()->pauseOnBackground());
}

TEST_F(AdsService, AChangedConsentReachesTheAdapterAndTheBannerWhichKeepsItsState) {
    openPanel();
    initialise();
    EXPECT_EQ(ads()["mediationConsent"], false) << "nothing stored counts as declined";
    press("#HideBanner");
    ASSERT_EQ(requestsOf("banner").size(), 1u);

    setConsent(1);
    // Two frames are enough for the service to see the new value and pass it on.
    game.step(2);
    EXPECT_EQ(ads()["mediationConsent"], true);
    EXPECT_EQ(requestsOf("banner").size(), 2u) << "the banner is requested again";
    // Gives the new banner time to load, since a load that ended by showing it would undo the
    // earlier hide.
    game.step(40);
    EXPECT_EQ(ads()["banner"], Json({{"exists", true}, {"visible", false}}))
        << "a hidden banner stays hidden";

    // Going back to 0 is a change as well, even though the adapter began with a declined consent,
    // so a third request is due.
    setConsent(0);
    game.step(2);
    EXPECT_EQ(ads()["mediationConsent"], false);
    EXPECT_EQ(requestsOf("banner").size(), 3u);
    game.step(40);
    EXPECT_EQ(requestsOf("banner").size(), 3u) << "no change, no request";
}

TEST_F(AdsService, FailedLoadsWaitLongerEachTimeUpToAMinute) {
    openPanel();
    // Every load fails after a single frame, so the gaps between requests are almost entirely the
    // waits.
    ads({{"fill", false}, {"loadFrames", 1}});
    initialise(5);
    // The seven waits add up to 2 + 4 + 8 + 16 + 32 + 60 + 60 = 182 s, so 200 s of frames are
    // enough to see the eighth request.
    game.step(60 * 200);
    for (const char* kind : {"interstitial", "rewarded"}) {
        SCOPED_TRACE(kind);
        const Json requests = requestsOf(kind);
        ASSERT_GE(requests.size(), 8u);
        std::vector<double> waits;
        // Eight requests give seven gaps. Frame numbers divided by 60 turn them into seconds.
        for (std::size_t i = 1; i < 8; ++i)
            waits.push_back(
                (requests[i]["frame"].get<double>() - requests[i - 1]["frame"].get<double>()) /
                60.0);
        // The wait doubles from 2 s. The sixth would be 64 s and is held at 60, and the seventh
        // shows that it stays there.
        const double expected[] = {2, 4, 8, 16, 32, 60, 60};
        // The tolerance of 0.1 s is six frames, which covers the frame each load takes to fail.
        for (std::size_t i = 0; i < waits.size(); ++i)
            EXPECT_NEAR(waits[i], expected[i], 0.1) << "wait " << i;
    }
}

TEST_F(AdsService, ACloseLoadsTheNextAtOnceAndASuccessStartsTheWaitAgain) {
    openPanel();
    // Two units, set before the first load, so that the check at the end can tell whether
    // consecutive requests take turns.
    frontend::MobAdsNetwork::instance->InterstitialIds = {"pub-0000000000000000/1000000002",
                                                          "pub-0000000000000000/1000000004"};
    ads({{"fill", false}, {"loadFrames", 1}});
    initialise(5);
    game.step(60 * 7);  // fails at 0, 2 s and 6 s
    // Switched on between the third failure at 6 s and the fourth request at 14 s, so it is the
    // fourth that succeeds, after the wait has already grown to 8 s.
    ads({{"fill", true}});
    game.step(60 * 9);  // the fourth, 8 s later, loads
    ASSERT_EQ(ads()["interstitial"]["loaded"], true);
    const std::size_t before = requestsOf("interstitial").size();

    // Switched off again before the show: the advertisement already loaded can still be shown, but
    // the request made at its close fails and starts a new wait to measure.
    ads({{"fill", false}});
    press("#ShowInterstitial");
    ads({{"close", true}});
    game.step(2);
    Json requests = requestsOf("interstitial");
    ASSERT_EQ(requests.size(), before + 1) << "the next is requested at the close";
    // Three seconds hold the first retry after 2 s but not the second, due 4 s after that, so
    // exactly one more request is expected. Had the wait not started again, the retry would come
    // far later and the count would be one short.
    game.step(60 * 3);
    requests = requestsOf("interstitial");
    ASSERT_EQ(requests.size(), before + 2);
    EXPECT_NEAR(
        (requests[before + 1]["frame"].get<double>() - requests[before]["frame"].get<double>()) /
            60.0,
        2.0, 0.1)
        << "after a load that worked, the wait starts from the beginning";
    EXPECT_NE(requests[before]["unit"], requests[before + 1]["unit"]) << "still in turn";
}

TEST_F(AdsService, AnEmptyListOfInterstitialUnitsLogsOneErrorAndLoadsNone) {
    openPanel();
    frontend::MobAdsNetwork::instance->InterstitialIds.clear();
    // Drops the lines written so far, so that the errors counted below come from the
    // initialisation and the show.
    logLines();
    initialise();
    press("#ShowInterstitial");
    // Five seconds would be long enough for a retry after 2 s, so this also shows that the empty
    // list starts no cycle of failed loads and repeated errors.
    game.step(60 * 5);
    int errors = 0;
    for (const Json& line : logLines())
        errors += line["level"] == "error";
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(requestsOf("interstitial").empty());
    // The empty list stops only the interstitials; the other two kinds load as usual.
    EXPECT_EQ(requestsOf("banner").size(), 1u);
    EXPECT_EQ(requestsOf("rewarded").size(), 1u);
    EXPECT_EQ(ads()["interstitialShows"], 0);
}

// One way a rewarded advertisement can end, with the settings that bring it about and the counts
// and log line it must leave.
struct RewardedCase {
    // Also the last part of the test's name, which GoogleTest limits to letters, digits and
    // underscores.
    const char* name;
    Json before;  ///< `ads` settings before the initialisation (null: none)
    Json after;   ///< `ads` scripted events after the show (null: none)
    int framesAfter;
    int success, fails;
    const char* logLine;  ///< a line the case writes
};

// Takes the panel helpers from AdsService and adds the case as a parameter, so each case runs as a
// test of its own with a fresh fixture.
class Rewarded : public AdsService, public ::testing::WithParamInterface<RewardedCase> {};

TEST_P(Rewarded, RunsExactlyOneOfItsActions) {
    const RewardedCase& c = GetParam();
    openPanel();
    if (!c.before.is_null())
        ads(c.before);
    initialise();
    // Discards the lines of the first loads, because the case's line must appear exactly once
    // after the press.
    logLines();
    // Counted after the initialisation, so that the first load is not mistaken for the one that
    // follows the show.
    const std::size_t requestsBefore = requestsOf("rewarded").size();
    press("#ShowRewarded");
    if (!c.after.is_null())
        ads(c.after);
    game.step(c.framesAfter);
    // In every case success and fails add up to 1: one action ran, once, and the other did not.
    // The labels below must show the same numbers.
    EXPECT_EQ(value("AdsCallingScript.success"), c.success);
    EXPECT_EQ(value("AdsCallingScript.fails"), c.fails);
    EXPECT_EQ(value("#SuccessCount.text"), std::to_string(c.success));
    EXPECT_EQ(value("#FailCount.text"), std::to_string(c.fails));
    const std::vector<std::string> lines = logTexts();
    EXPECT_EQ(count(lines, c.logLine), 1) << testing::PrintToString(lines);
    // Without an advertisement nothing is shown, so there is no close or failed show to cause a
    // load. Requests in that case come only from the waits after failed loads, and their number is
    // left open.
    if (std::string(c.name) != "not_ready")
        EXPECT_EQ(requestsOf("rewarded").size(), requestsBefore + 1) << "a new one is loaded";
}

// The cases differ in what ends the show. An earned reward followed by a close counts as success,
// and so does letting the advertisement run for six seconds with no scripted event. A close
// without the reward, a failed show and a missing advertisement each count as a failure.
INSTANTIATE_TEST_SUITE_P(
    Shows, Rewarded,
    ::testing::Values(
        RewardedCase{"earned",
                     nullptr,
                     {{"earn", true}, {"close", true}},
                     2,
                     1,
                     0,
                     "RewardedAdClosed event received"},
        RewardedCase{"watched_to_the_end", nullptr, nullptr, 6 * 60, 1, 0,
                     "RewardedAdClosed event received"},
        RewardedCase{
            "closed_early", nullptr, {{"close", true}}, 2, 0, 1, "RewardedAdClosed event received"},
        RewardedCase{"failed_to_show",
                     {{"showFails", true}},
                     nullptr,
                     2,
                     0,
                     1,
                     "RewardedAdFailedToShow event received with message: the advertisement "
                     "could not be shown"},
        RewardedCase{"not_ready",
                     {{"fill", false}, {"close", true}},
                     nullptr,
                     2,
                     0,
                     1,
                     "Rewarded ad is not ready yet"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsService, EachHandlerWritesItsLine) {
    openPanel();
    // One-frame loads let the three frames after each close bring in the next advertisement, so
    // the following press has something to show.
    ads({{"loadFrames", 1}});
    logLines();
    initialise(5);
    ads({{"leave", true}});  // the banner is followed out of the game
    game.step(2);
    press("#ShowInterstitial");
    ads({{"leave", true}});
    ads({{"close", true}});
    game.step(3);
    press("#ShowRewarded");
    ads({{"close", true}});
    game.step(3);
    ads({{"showFails", true}});
    press("#ShowRewarded");
    // These frames must pass while loads still succeed: the failed show asks for a new rewarded
    // advertisement, and the last press below needs it.
    game.step(3);
    // From here on loads fail, but the advertisements already loaded can still be shown. Closing
    // them requests the next ones, which gives the two failed-to-load lines.
    ads({{"showFails", false}, {"fill", false}});
    setConsent(1);  // the banner is requested again, and gets nothing
    game.step(3);
    press("#ShowInterstitial");
    ads({{"close", true}});
    game.step(3);
    press("#ShowRewarded");
    ads({{"close", true}});
    game.step(3);
    const std::vector<std::string> lines = logTexts();
    const char* expected[] = {
        "HandleAdLoaded event received",
        "HandleFailedToReceiveAd event received with message: no fill",
        "HandleAdOpened event received",
        "HandleAdClosed event received",
        "HandleAdLeftApplication event received",
        "HandleInterstitialLoaded event received",
        "HandleInterstitialFailedToLoad event received with message: no fill",
        "HandleInterstitialOpened event received",
        "HandleInterstitialClosed event received",
        "HandleInterstitialLeftApplication event received",
        "RewardedAdLoaded event received",
        "RewardedAdFailedToLoad event received with message: no fill",
        "RewardedAdOpening event received",
        "RewardedAdFailedToShow event received with message: the advertisement could not be "
        "shown",
        "RewardedAdClosed event received",
    };
    // At least once, not exactly once, because several of these events happen more than once in
    // this run.
    for (const char* line : expected)
        EXPECT_GE(count(lines, line), 1) << line << "\n" << testing::PrintToString(lines);
}

}  // namespace
}  // namespace flow_test
