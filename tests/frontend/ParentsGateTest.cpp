// [Gate] The parents' gate before every way out of the game, on the main
// menu as it ships: nothing is opened until a grown-up answers, closing it
// returns to where the child was, wrong answers lock it for a while, the
// protocol's autopass opens every gate as if passed, and a child's random
// taps never get through.
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/Device.h"
#include "frontend/autoplay/ParentsGatePlayer.h"
#include "tests/frontend/MenuFixture.h"
#include "tests/support/SceneMonkey.h"

namespace frontend_tests {
namespace {

const RunOptions kReturningPlayer{.settings = {{"Consent", 1}, {"ConsentSet", 0}}};
constexpr const char* kStorePage = "market://details?id=com.frostingkitchen.dollcake";
constexpr const char* kWebsite = "https://frostingkitchen.example/";

struct WayOut {
    const char* name;
    std::vector<const char*> taps;  ///< buttons to press, each once it is shown
    const char* url;
    const char* stillShown;  ///< what the child sees again once the gate is closed
    float timeScaleUnder;    ///< the time scale of the game under the gate
};

class Gate : public ::testing::TestWithParam<WayOut> {};

void openWay(MenuRun& run, const WayOut& way) {
    for (const char* button : way.taps) {
        run.until(std::string("#") + button + ".active", true, 90);
        run.click(button);
    }
}

TEST_P(Gate, NothingLeavesTheGameBeforeAGrownUpAnswers) {
    const WayOut& way = GetParam();
    MenuRun run(kReturningPlayer);
    run.open();
    run.finishIntro();
    const auto& urls = run.t->device().openedUrls();

    openWay(run, way);
    EXPECT_TRUE(run.shown("GatePanel"));
    EXPECT_TRUE(run.get("#GateDim.raycastTarget").get<bool>());
    EXPECT_EQ(run.timeScale(), 0.0f) << "the game stands still under the gate";
    EXPECT_TRUE(urls.empty());

    // The cross: back where the child was.
    run.click("GateClose");
    EXPECT_FALSE(run.shown("GatePanel"));
    EXPECT_FALSE(run.shown("GateDim"));
    EXPECT_TRUE(run.shown(way.stillShown));
    EXPECT_EQ(run.timeScale(), way.timeScaleUnder);
    EXPECT_TRUE(urls.empty());

    // A wrong answer asks again; it does not open anything.
    openWay(run, {way.name, {way.taps.back()}, way.url, way.stillShown, way.timeScaleUnder});
    const std::vector<int> answer =
        frontend::gateAnswer(run.get("#GateQuestion.text").get<std::string>());
    ASSERT_EQ(answer.size(), 4u);
    for (int d : answer)
        run.click("GateKey " + std::to_string((d + 1) % 10));
    EXPECT_TRUE(run.shown("GatePanel"));
    EXPECT_TRUE(urls.empty());

    run.passGate();
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls[0], way.url);
}

INSTANTIATE_TEST_SUITE_P(
    WaysOut, Gate,
    ::testing::Values(WayOut{"website", {"WebsiteButton"}, kWebsite, "WebsiteButton", 1.0f},
                      WayOut{
                          "rate_us", {"RateButton", "RateNow"}, kStorePage, "RateUsPopUp", 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GateLock, ThreeWrongAnswersCloseTheGateAndKeepItShutForHalfAMinute) {
    MenuRun run(kReturningPlayer);
    run.open();
    run.finishIntro();
    run.click("WebsiteButton");
    for (int attempt = 0; attempt < 3; ++attempt) {
        ASSERT_TRUE(run.shown("GatePanel")) << "attempt " << attempt;
        for (int d : frontend::gateAnswer(run.get("#GateQuestion.text").get<std::string>()))
            run.click("GateKey " + std::to_string((d + 3) % 10));
    }
    EXPECT_FALSE(run.shown("GatePanel"));
    EXPECT_EQ(run.timeScale(), 1.0f);

    run.click("WebsiteButton");
    EXPECT_FALSE(run.shown("GatePanel")) << "locked";
    run.t.step(31 * 60);
    run.click("WebsiteButton");
    EXPECT_TRUE(run.shown("GatePanel")) << "open again after the wait";
    run.passGate();
    EXPECT_EQ(run.t->device().openedUrls().size(), 1u);
}

TEST(GateBackKey, TheBackKeyClosesTheGateAndNotTheGameUnderIt) {
    MenuRun run(kReturningPlayer);
    run.open();
    run.finishIntro();
    run.click("WebsiteButton");
    run.driver.key("down");
    run.driver.step(5);
    EXPECT_TRUE(run.shown("GatePanel")) << "held, nothing yet";
    EXPECT_FALSE(run.shown("ExitPopBg"));
    run.driver.key("up");
    run.driver.step(2);
    EXPECT_FALSE(run.shown("GatePanel"));
    EXPECT_FALSE(run.shown("ExitPopBg")) << "the exit pop-up stays shut";
    EXPECT_TRUE(run.t->device().openedUrls().empty());
}

TEST(GateBackKey, TheBackKeyOverTheRateUsGateNeverLeavesTheGameStopped) {
    MenuRun run(kReturningPlayer);
    run.open();
    run.finishIntro();
    openWay(run, {"rate_us", {"RateButton", "RateNow"}, kStorePage, "RateUsPopUp", 0.0f});
    ASSERT_TRUE(run.shown("GatePanel"));
    // The back key may reach the rate-us pop-up under the gate, whose "later"
    // starts time again while the gate is still up; closing the gate then
    // must not stop the game again with nothing on screen.
    run.driver.key("down");
    run.driver.step(2);
    run.driver.key("up");
    run.driver.step(2);
    if (run.shown("GatePanel"))
        run.click("GateClose");
    EXPECT_FALSE(run.shown("GatePanel"));
    EXPECT_EQ(run.timeScale(), run.shown("RateUsPopUp") ? 0.0f : 1.0f)
        << "the game stands still exactly while a pop-up pauses it";
    EXPECT_TRUE(run.t->device().openedUrls().empty());
}

TEST(GateCommand, AutopassOpensEveryGateAsIfPassedAndIsOffByDefault) {
    MenuRun run(kReturningPlayer);
    run.open();
    run.finishIntro();
    EXPECT_EQ(run.driver.handle({{"cmd", "gate"}}),
              Json({{"ok", true}, {"autopass", false}, {"open", false}}));
    EXPECT_EQ(run.driver.handle({{"cmd", "gate"}, {"autopass", "yes"}})["ok"], false);

    EXPECT_EQ(run.driver.handle({{"cmd", "gate"}, {"autopass", true}})["autopass"], true);
    run.click("WebsiteButton");
    EXPECT_FALSE(run.shown("GatePanel"));
    EXPECT_EQ(run.driver.handle({{"cmd", "urls"}})["urls"], Json::array({kWebsite}));

    run.driver.handle({{"cmd", "gate"}, {"autopass", false}});
    run.click("WebsiteButton");
    EXPECT_TRUE(run.shown("GatePanel"));
    EXPECT_EQ(run.driver.handle({{"cmd", "gate"}})["open"], true);
    EXPECT_TRUE(run.driver.handle({{"cmd", "urls"}})["urls"].empty());
}

TEST(GateMonkey, RandomTapsOnTheGateNeverPassItIn20000Frames) {
    MenuRun run(kReturningPlayer);
    run.open();
    run.finishIntro();
    std::mt19937 random(20251225);
    int opens = 0;
    int taps = 0;
    auto frame = [&] { return run.driver.state()["frame"].get<long long>(); };
    const long long end = frame() + 20000;
    while (frame() < end) {
        if (!run.shown("GatePanel")) {
            // The child goes for the way out again (it stays shut while locked).
            run.click("WebsiteButton");
            opens += run.shown("GatePanel");
            continue;
        }
        // Mostly on the card, where the keys are; now and then anywhere.
        const Json centre = run.get("#GatePanel.screen");
        std::uniform_real_distribution<double> x(0, 1280), y(0, 720);
        std::uniform_real_distribution<double> dx(-340, 340), dy(-260, 260);
        const bool onCard = std::uniform_int_distribution<int>(0, 9)(random) < 9;
        const Json at = onCard ? Json::array({centre[0].get<double>() + dx(random),
                                              centre[1].get<double>() + dy(random)})
                               : Json::array({x(random), y(random)});
        run.tap({{"screen", at}});
        ++taps;
        ASSERT_TRUE(run.t->device().openedUrls().empty()) << "passed after " << taps << " taps";
    }
    EXPECT_TRUE(run.t->device().openedUrls().empty());
    EXPECT_GT(opens, 5) << "the monkey really met the gate";
    EXPECT_GT(taps, 400) << "most of the time the gate is locked after three wrong answers";
    EXPECT_EQ(run.driver.state()["scene"], "1. Main Menu Scene");
}

TEST(GateMonkey, RandomPlayOverTheWholeMenuOpensNoLink) {
    for (const std::uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        MenuRun run(kReturningPlayer);
        run.open();
        run.finishIntro();
        scene_test::runMonkey(run.driver, 20000, seed);
        EXPECT_TRUE(run.t->device().openedUrls().empty());
    }
}

}  // namespace
}  // namespace frontend_tests
