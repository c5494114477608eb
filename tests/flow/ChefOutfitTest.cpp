// The outfit the child chose in the dress-up scene is what the chef wears in
// every later scene the chef appears in; a slot never dressed stays plain.
#include <gtest/gtest.h>

#include "flow/RunState.h"
#include "tests/support/SceneFixture.h"

namespace chef_outfit_test {

TEST(ChefOutfit, TheChosenOutfitIsWornInTheMarket) {
    testing_support::SceneFixture f(
        {.scene = "3. Shopping Scene", .controller = "MarketScript", .beforeLoad = [] {
             flow::runState().dressUp = {.hatNum = 2, .shirtNum = -1, .apronNum = 0, .shoesNum = 3};
         }});
    EXPECT_EQ(f.value("#Chef/Hat.sprite"), "outfits/hat_3");
    EXPECT_EQ(f.value("#Chef/Shirt.sprite"), "chef/shirt_plain") << "never dressed";
    EXPECT_EQ(f.value("#Chef/Apron.sprite"), "outfits/apron_1");
    EXPECT_EQ(f.value("#Chef/Shoes.sprite"), "outfits/shoes_4_worn");
}

TEST(ChefOutfit, DressedInTheDressUpSceneThenSeenInTheMarket) {
    testing_support::SceneFixture f(
        {.scene = "2. Chef Dress Up Scene", .controller = "DressingScript"});
    EXPECT_EQ(f.value("#Chef/Hat.sprite"), "chef/hat_plain") << "the dress-up chef starts plain";
    f.drag("#Hat (2)", "#Slot Glow", 30);
    f.step(30);
    ASSERT_EQ(f.field("hatNum"), 1);
    const testing_support::SceneFixture::Json worn = f.value("#Chef/Hat.sprite");

    ASSERT_TRUE(
        f.driver.handle({{"cmd", "load"}, {"scene", "3. Shopping Scene"}})["ok"].get<bool>());
    f.step(2);
    EXPECT_EQ(f.value("#Chef/Hat.sprite"), "outfits/hat_2");
    EXPECT_EQ(f.value("#Chef/Hat.sprite"), worn) << "the same picture as on the dress-up chef";
}

}  // namespace chef_outfit_test
