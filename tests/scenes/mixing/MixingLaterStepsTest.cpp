// The butter and its knife, the lid, the flavour, the fruit and the mixer,
// driven through the pointer and the fruit buttons.
#include <string>

#include <gtest/gtest.h>

#include "tests/scenes/mixing/MixingFixture.h"

namespace mixing_test {
namespace {

/// A fixture played up to the step before `step` (the task order's numbering).
void playUpTo(MixingFixture& f, int step) {
    f.flourAndSugar();
    if (step > 5)
        f.eggs();
    if (step > 6)
        f.put("milkPack", "bowl");
    if (step > 9)
        f.butter();
    if (step > 11)
        f.lidAndFlavour();
    if (step > 13) {
        f.chooseFruit(2);
        f.pourFruit();
    }
    if (step > 14)
        f.placeMixer();
}

TEST(MixingKnife, EachSliceNeedsItsOwnCarryAndCut) {
    MixingFixture f;
    playUpTo(f, 7);
    ASSERT_TRUE(f.flag("useKnife"));
    const std::vector<std::string> slices = f.names("butterSlices");
    ASSERT_EQ(slices.size(), 3u);
    // Carried: the butter's arrow shows and it points at the slice to cut.
    f.down(f.at("knife"));
    EXPECT_TRUE(f.field("indicators[0].activeSelf").get<bool>());
    f.up();
    f.put("knife", "butterSlices[0]");
    EXPECT_TRUE(f.flag("cutSlice"));
    const int sliceOrder = f.field("butterSlices[0].order").get<int>();
    EXPECT_EQ(f.field("knife.order").get<int>(), sliceOrder - 1);
    EXPECT_EQ(f.field("knife.layer"), "Default_Layer");
    EXPECT_EQ(f.field("knife.animator"), false);

    // Pulled only part of the way and let go: back above the slice, still in cut mode.
    const engine::Vec3 above = f.position("knife");
    const float minY = f.field("minY").get<float>();
    f.down(f.at("knife"));
    f.moveTo(world(above.x + 2, (above.y + minY) / 2));
    EXPECT_NEAR(f.position("knife").x, above.x, 1e-4);  // it moves only up and down
    f.up();
    EXPECT_NEAR(f.position("knife").y, above.y, 1e-4);
    EXPECT_TRUE(f.flag("cutSlice"));
    EXPECT_EQ(f.field("butterSlices").size(), 3u);

    // Pulled below the bottom of its range: clamped there, and that is a cut.
    f.down(f.at("knife"));
    f.moveTo(world(above.x, minY - 3));
    EXPECT_TRUE(f.field("selectedItem").is_null());
    EXPECT_FALSE(f.value("#Slice (1).activeSelf").get<bool>());
    EXPECT_TRUE(f.value("#Cut Slice (1).activeSelf").get<bool>());
    f.up();
    f.waitReady();
    EXPECT_FALSE(f.flag("cutSlice"));
    EXPECT_EQ(f.names("butterSlices"), (std::vector<std::string>{slices[1], slices[2]}));
    EXPECT_NEAR(f.position("knife").y, above.y, 1e-3);  // back where that press began

    f.cutOnce();
    f.cutOnce();
    // The last cut: the knife rests beside the butter and every cut slice may go.
    EXPECT_FALSE(f.flag("useKnife"));
    EXPECT_TRUE(f.flag("addButter"));
    EXPECT_NEAR(f.position("knife").x, 5.29f, 1e-3);
    EXPECT_EQ(f.field("butterSlicesR").size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(f.field("butterSlicesR[" + std::to_string(i) + "].animator"), true) << i;
}

TEST(MixingKnife, APullJustPastTheBottomOfTheRangeCuts) {
    MixingFixture f;
    playUpTo(f, 7);
    f.put("knife", "butterSlices[0]");
    const engine::Vec3 above = f.position("knife");
    f.down(f.at("knife"));
    f.moveTo(world(above.x, f.field("minY").get<float>() - 0.02f));  // about one pixel below
    EXPECT_TRUE(f.field("selectedItem").is_null());
    f.up();
    f.waitReady();
    EXPECT_EQ(f.field("butterSlices").size(), 2u);
}

TEST(MixingButter, SlicesGoInAnyOrderAndReleasingOneRestartsThemAll) {
    MixingFixture f;
    playUpTo(f, 7);
    for (int cut = 0; cut < 3; ++cut)
        f.cutOnce();
    ASSERT_TRUE(f.flag("addButter"));
    f.down(f.at("butterSlicesR[1]"));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(f.field("butterSlicesR[" + std::to_string(i) + "].animator"), false) << i;
    f.moveTo(world(4, 3.5f));
    f.up();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(f.field("butterSlicesR[" + std::to_string(i) + "].animator"), true) << i;
    const std::string first = f.names("ingredientsInBowl")[0];
    f.put("butterSlicesR[2]", "bowl");
    EXPECT_TRUE(f.value("#" + first + ".activeSelf").get<bool>());
    EXPECT_EQ(f.field("butterSlicesR").size(), 2u);
    f.put("butterSlicesR[0]", "bowl");
    f.put("butterSlicesR[0]", "bowl");
    EXPECT_TRUE(f.flag("takeLidOff"));
    EXPECT_TRUE(f.field("lidIndicators[0].activeSelf").get<bool>());
    EXPECT_NEAR(f.position("flavourBottle").x, -4.3f, 1e-3);
}

TEST(MixingLid, APressSelectsNothingAndBlocksTouchesUntilTheLidIsOff) {
    MixingFixture f;
    playUpTo(f, 10);
    ASSERT_TRUE(f.flag("takeLidOff"));
    f.sounds();
    f.down(f.at("ingredientsLid[0]"));
    EXPECT_TRUE(f.field("selectedItem").is_null());
    EXPECT_TRUE(f.flag("stop"));
    EXPECT_FALSE(f.field("lidIndicators[0].activeSelf").get<bool>());
    EXPECT_EQ(f.field("ingredientsLid[0].animatorState"), "LidOpen");
    EXPECT_EQ(f.count(f.sounds(), "effect", "mixing/lid_pop"), 1);
    f.up();
    EXPECT_TRUE(f.flag("stop"));  // the release does nothing
    // The bottle cannot be taken while the lid comes off.
    ASSERT_TRUE(f.driver.tap(f.at("flavourBottle"))["ok"].get<bool>());
    EXPECT_TRUE(f.field("selectedItem").is_null());
    f.step(140);
    EXPECT_TRUE(f.flag("stop"));
    EXPECT_TRUE(f.flag("takeLidOff"));
    f.waitReady(20);
    EXPECT_FALSE(f.flag("takeLidOff"));
    EXPECT_TRUE(f.flag("pourFlavour"));
    EXPECT_EQ(f.field("ingredientsLid"), Json::array());
    EXPECT_FALSE(f.value("#Lid.activeSelf").get<bool>());
    EXPECT_TRUE(f.value("#Lid.parent").is_null());
}

TEST(MixingFlavour, TheBottleAndTheStreamShowTheChosenFlavour) {
    struct Case {
        int choice;
        const char* bottle;
        Json stream;  // the start colour, or null when not recoloured
    };
    const Case cases[] = {
        {0, "mixing/bottle_strawberry", {0.87058824, 0.16862746, 0.16862746, 1}},
        {1, "mixing/bottle_chocolate", {0.54901963, 0.36862746, 0.17254902, 1}},
        {2, "mixing/bottle_pistachio", {0.7294118, 0.8235294, 0.5372549, 1}},
        {3, "mixing/bottle_blueberry", {0.42352942, 0.41568628, 0.7647059, 1}},
        {7, "mixing/bottle_strawberry", {0.87058824, 0.16862746, 0.16862746, 1}},  // damaged
        {-1, "mixing/bottle_strawberry", {0.87058824, 0.16862746, 0.16862746, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        MixingFixture f({.flavourChoice = c.choice});
        EXPECT_EQ(f.field("flavourBottle.sprite"), c.bottle);
        playUpTo(f, 11);
        ASSERT_TRUE(f.driver.tap(f.at("ingredientsLid[0]"))["ok"].get<bool>());
        f.waitReady();
        f.drag("flavourBottle", "bowl");
        // The pour: still on the drag layer, tipped, the stream running in its colour.
        ASSERT_TRUE(f.driver.until("#Flavour Stream.playing", true, 200)["ok"].get<bool>());
        EXPECT_EQ(f.field("flavourBottle.layer"), "Drag_Layer");
        const Json colour = f.value("#Flavour Stream.startColor");
        ASSERT_TRUE(colour.is_array()) << colour;
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(colour[k].get<float>(), c.stream[k].get<float>(), 1e-5);
        ASSERT_TRUE(f.driver.until("MixingScript.pourFlavour", false, 900)["ok"].get<bool>());
        EXPECT_FALSE(f.value("#Flavour Stream.playing").get<bool>());
        EXPECT_TRUE(f.flag("stop"));  // until a plate has come
        EXPECT_NEAR(f.position("flavourBottle").x, -9.06f, 1e-3);
        EXPECT_EQ(f.field("flavourBottle.layer"), "Default_Layer");
        EXPECT_EQ(f.field("scrollImage.localPosition"), Json::array({2.0, -302.0, 0.0}));
        for (int i = 0; i < 5; ++i)
            EXPECT_TRUE(f.field("barButtons[" + std::to_string(i) + "].interactable").get<bool>());
    }
}

TEST(MixingFruit, ASecondChoiceSwapsThePlates) {
    MixingFixture f;
    playUpTo(f, 12);
    f.chooseFruit(1);
    EXPECT_TRUE(f.flag("addFruit"));
    EXPECT_TRUE(f.flag("buttonPressed"));
    EXPECT_EQ(f.field("index"), 1);
    EXPECT_NEAR(f.position("fruitPlate[1]").x, 4.06f, 1e-3);
    EXPECT_FALSE(f.field("barButtons[1].interactable").get<bool>());
    EXPECT_TRUE(f.field("barButtons[4].interactable").get<bool>());
    // Every fruit picture in the bowl is an apple now, still hidden.
    for (int k = 0; k < 4; ++k) {
        const std::string piece = "ingredientsInBowl[" + std::to_string(k) + "]";
        EXPECT_EQ(f.field(piece + ".sprite"), "mixing/piece_apple") << k;
        EXPECT_FALSE(f.field(piece + ".activeSelf").get<bool>()) << k;
    }
    f.chooseFruit(4);
    EXPECT_EQ(f.field("index"), 4);
    EXPECT_NEAR(f.position("fruitPlate[1]").x, 9.01f, 1e-3);
    EXPECT_NEAR(f.position("fruitPlate[4]").x, 4.06f, 1e-3);
    EXPECT_EQ(f.field("ingredientsInBowl[0].sprite"), "mixing/piece_cherry");
    f.chooseFruit(1);  // the first again: back from where it was put aside
    EXPECT_NEAR(f.position("fruitPlate[1]").x, 4.06f, 1e-3);
    EXPECT_NEAR(f.position("fruitPlate[4]").x, 9.01f, 1e-3);
    // A plate not on the table cannot be taken.
    f.drag("fruitPlate[4]", "bowl");
    EXPECT_FALSE(f.flag("useMachine"));
    f.pourFruit();
    EXPECT_TRUE(f.flag("useMachine"));
    EXPECT_EQ(f.field("ingredientsInBowl"), Json::array());
    // The pour hides the N pieces that went in and the one after them.
    for (int k = 0; k < 5; ++k)
        EXPECT_FALSE(f.field("fruitPlate[1].children[" + std::to_string(k) + "].activeSelf")) << k;
    EXPECT_NEAR(f.position("fruitPlate[1]").x, 9.06f, 1e-3);
    EXPECT_EQ(f.field("scrollImage.localPosition"), Json::array({-2.0, -500.0, 0.0}));
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(f.field("barButtons[" + std::to_string(i) + "].interactable").get<bool>());
}

TEST(MixingFruit, AQuickSecondPressWhileAPlateMovesDoesNothing) {
    MixingFixture f;
    playUpTo(f, 12);
    ASSERT_TRUE(f.driver.click("#Fruit Button (0)")["ok"].get<bool>());
    ASSERT_TRUE(f.driver.click("#Fruit Button (3)")["ok"].get<bool>());
    f.waitReady();
    EXPECT_EQ(f.field("index"), 0);
    EXPECT_NEAR(f.position("fruitPlate[0]").x, 4.06f, 1e-3);
    EXPECT_GT(f.position("fruitPlate[3]").x, 9.5f);  // never came
}

TEST(MixingMixer, APouredPlateCanNeverBeTakenAgain) {
    MixingFixture f;
    playUpTo(f, 14);
    ASSERT_TRUE(f.flag("useMachine"));
    ASSERT_TRUE(f.flag("addFruit"));
    // The poured plate is behind the curtain; press where it stands and where the others are.
    for (const char* plate : {"fruitPlate[2]", "fruitPlate[0]"}) {
        SCOPED_TRACE(plate);
        f.down(f.at(plate));
        EXPECT_TRUE(f.field("selectedItem").is_null());
        f.up();
    }
    f.placeMixer();
    ASSERT_TRUE(f.flag("mixIngredients"));
    f.down(f.at("fruitPlate[2]"));
    EXPECT_TRUE(f.field("selectedItem").is_null());
    f.up();
}

TEST(MixingMixer, MixingTakesHundredAndOneHeldFramesHoweverSplit) {
    MixingFixture f;
    playUpTo(f, 15);
    ASSERT_TRUE(f.flag("mixIngredients"));
    EXPECT_EQ(f.field("whiskMachine.layer"), "Default_Layer");
    f.sounds();
    f.mix(40);
    EXPECT_EQ(f.count(f.sounds(), "loop", "loops/whisk"), 1);
    // Let go: back where that press began, still in mixing mode, the progress kept.
    EXPECT_TRUE(f.flag("mixIngredients"));
    EXPECT_NEAR(f.field("a").get<float>(), 0.6f, 1e-4);
    EXPECT_NEAR(f.value("#Unmixed.scale")[1].get<float>(), 0.6f, 1e-4);
    EXPECT_NEAR(f.value("#Batter.scale")[1].get<float>(), 0.4f, 1e-4);
    EXPECT_FALSE(f.flag("stop"));
    // Held still, it still mixes: one step a frame.
    f.down(f.at("whiskMachine"));
    f.step(60);  // the press's own frame picks it up; each held frame after it mixes
    EXPECT_NEAR(f.field("b").get<float>(), 1.0f, 1e-4);  // 100 steps: not quite mixed
    EXPECT_TRUE(f.flag("mixIngredients"));
    f.step(1);
    EXPECT_TRUE(f.field("selectedItem").is_null());
    EXPECT_NEAR(f.field("a").get<float>(), -0.01f, 1e-4);
    EXPECT_NEAR(f.field("b").get<float>(), 1.01f, 1e-4);
    f.up();
    // The mixer lifts out on the drag layer and leaves; the celebration; the button a second later.
    f.step(61);
    EXPECT_EQ(f.field("whiskMachine.layer"), "Drag_Layer");
    f.step(120);
    EXPECT_NEAR(f.position("whiskMachine").x, 9.41f, 1e-3);
    EXPECT_FALSE(f.flag("useMachine"));
    EXPECT_TRUE(f.flag("stop"));
    EXPECT_FALSE(f.field("button.active").get<bool>());
    EXPECT_TRUE(f.value("#Confetti.playing").get<bool>());
    ASSERT_TRUE(f.driver.until("#Next.active", true, 61)["ok"].get<bool>());
    // The next button leads to the pouring scene.
    ASSERT_TRUE(f.driver.click("#Next")["ok"].get<bool>());
    EXPECT_TRUE(f.driver.until("LoadingScene.SceneNumber", 6, 200)["ok"].get<bool>());
}

}  // namespace
}  // namespace mixing_test
