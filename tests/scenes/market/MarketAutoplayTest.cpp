// The scene's content keeps the shopping list finishable, and the autoplay
// player finishes the scene, also after a monkey has played with it.
#include <map>

#include <gtest/gtest.h>

#include "engine/automation/Monkey.h"
#include "flow/autoplay/ScenePlayer.h"
#include "tests/scenes/market/MarketFixture.h"
#include "tests/support/SceneAutoplay.h"

namespace market_test {
namespace {

TEST(MarketContent, EveryLineCanBeBought) {
    MarketFixture f;
    const Json maxCount = f.field("maxCount");
    ASSERT_EQ(maxCount.size(), 4u);
    // Exactly maxCount pieces of each kind, each tagged with one of the four.
    std::map<std::string, int> pieces;
    const std::size_t fruitCount = f.field("fruits").size();
    for (std::size_t i = 0; i < fruitCount; ++i)
        ++pieces[f.value("MarketScript.fruits[" + std::to_string(i) + "].tag").get<std::string>()];
    EXPECT_EQ(pieces, (std::map<std::string, int>{{"apple", maxCount[1].get<int>()},
                                                  {"banana", maxCount[3].get<int>()},
                                                  {"cherry", maxCount[0].get<int>()},
                                                  {"strawberry", maxCount[2].get<int>()}}));
    // Goods first, then the four bags; their lines in the same order, then the fruit lines.
    const Json items = f.field("items");
    const Json lines = f.field("checkList");
    ASSERT_EQ(items.size(), 12u);
    ASSERT_EQ(lines.size(), 12u);
    for (std::size_t i = 0; i < 12; ++i) {
        const std::string tag =
            f.value("MarketScript.items[" + std::to_string(i) + "].tag").get<std::string>();
        EXPECT_EQ(tag == "shopper", i >= 8) << items[i]["name"];
        if (i >= 8) {
            EXPECT_EQ(items[i]["name"], bagName(static_cast<int>(i) - 8));
            EXPECT_GE(f.object(bagName(static_cast<int>(i) - 8))["children"].size(), 3u);
        }
        const std::string line = i == 0 ? "Item" : "Item (" + std::to_string(i) + ")";
        EXPECT_EQ(lines[i]["name"], line);
        EXPECT_EQ(lines[i]["parent"], "Shopping List");
    }
    EXPECT_GE(f.field("cartPoint").size(), items.size());
    EXPECT_EQ(f.field("emptyBag"), Json::array({true, true, true, true}));
    EXPECT_EQ(f.field("count"), Json::array({0, 0, 0, 0}));
}

TEST(MarketAutoplay, FinishesTheSceneAlsoAfterAMonkey) {
    for (long long monkeyFrames : {0LL, 20000LL}) {
        SCOPED_TRACE(monkeyFrames);
        MarketFixture f;
        if (monkeyFrames > 0) {
            testing_support::shakeScene(f, monkeyFrames, 7);
            ASSERT_EQ(f.driver.state()["scene"], kScene);
        }
        testing_support::finishWithPlayer(f, "MarketScript");
        if (HasFatalFailure())
            return;
        EXPECT_EQ(f.field("checkList"), Json::array());
        EXPECT_TRUE(f.driver.until("LoadingScene.SceneNumber", 3, 200)["ok"].get<bool>());
    }
}

}  // namespace
}  // namespace market_test
