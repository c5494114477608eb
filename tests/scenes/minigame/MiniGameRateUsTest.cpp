// The rate-us pop-up of the mini game: it offers itself on a visit, holds
// the game while it is up, and after "later" stays away for a few visits.
#include <gtest/gtest.h>

#include "flow/GameManager.h"
#include "frontend/RateUsScript.h"
#include "scenes/minigame/Sling.h"
#include "tests/scenes/minigame/MiniGameFixture.h"

namespace minigame_test {
namespace {

bool popUpAsks(MiniGameFixture& f) {
    f.step(40);  // the dimming takes half a second
    return f.shown("RateUs/RateUsPopUp");
}

TEST(MiniGameRateUs, HoldsTheGameUntilThePlayerAnswers) {
    MiniGameFixture f({.rated = false});
    EXPECT_EQ(f.value("RateUsScript.isCounterBased"), true);
    ASSERT_TRUE(popUpAsks(f));
    EXPECT_TRUE(flow::GameManager::rateUsActive);
    EXPECT_EQ(f.driver.state()["timeScale"], 0.0);
    // Touches under the pop-up load nothing.
    const engine::Vec2 home = f.position("Strawberry Puff");
    f.driver.drag(Json::array({home.x, home.y}), "#Cradle", 20);
    f.step(40);
    EXPECT_EQ(f.position("Strawberry Puff").x, home.x);
    EXPECT_TRUE(scenes::sling::stop);

    ASSERT_TRUE(f.driver.click("#RateLater")["ok"].get<bool>());
    EXPECT_FALSE(flow::GameManager::rateUsActive);
    EXPECT_EQ(f.driver.state()["timeScale"], 1.0);
    EXPECT_EQ(f.value("RateUsScript.iterationCounter"), 2);
    f.step(1);
    EXPECT_TRUE(f.choosing());
    f.load("Strawberry Puff");
}

TEST(MiniGameRateUs, AfterLaterItSkipsTwoVisits) {
    MiniGameFixture f({.rated = false});
    ASSERT_TRUE(popUpAsks(f));
    f.driver.click("#RateLater");
    for (bool asks : {false, false, true}) {
        f.t.loadCatalogScene(kScene);
        EXPECT_EQ(popUpAsks(f), asks);
        EXPECT_EQ(f.driver.state()["timeScale"], asks ? 0.0 : 1.0);
    }
}

TEST(MiniGameRateUs, NeverAsksAfterRatingOrOffline) {
    for (bool online : {true, false}) {
        SCOPED_TRACE(online);
        MiniGameFixture f({.rated = online, .online = online});
        EXPECT_FALSE(popUpAsks(f));
        EXPECT_TRUE(f.choosing());
    }
}

}  // namespace
}  // namespace minigame_test
