// The autoplay player finishes the checkout through the pointer alone.
#include <gtest/gtest.h>

#include "flow/autoplay/ScenePlayer.h"
#include "tests/scenes/cashier/CashierFixture.h"

namespace cashier_test {
namespace {

TEST(CashierPlayer, FinishesTheSceneAndPressesNext) {
    CashierFixture f;
    const flow::autoplay::ScenePlayer* player = flow::autoplay::scenePlayer("CashRegisterScript");
    ASSERT_NE(player, nullptr);
    flow::autoplay::PlayContext play(f.t.engine(), f.driver, "");
    ASSERT_TRUE((*player)(play)) << play.failure();
    EXPECT_TRUE(f.field("tags").empty());
    EXPECT_TRUE(f.shown("Next"));
    // The next button leads on to the loading screen.
    int frames = 0;
    while (f.driver.state()["scene"] != "LoadingScene" && frames++ < 600)
        f.step(1);
    EXPECT_EQ(f.driver.state()["scene"], "LoadingScene");
}

}  // namespace
}  // namespace cashier_test
