// The decoration scene's hand shows the next button to press from the first
// moment it answers, never one that does not; the open category glows and
// every category opened keeps a tick.
#include <gtest/gtest.h>

#include <string>

#include "tests/scenes/decoration/DecorationFixture.h"

namespace decoration_test {
namespace {

bool handShown(DecorationFixture& f) {
    return f.object("Hint Hand")["active"].get<bool>();
}

/// True when the hand's fingertip is at the button (the hand sits below it;
/// its tapping clip nudges it up and down a little).
bool handAt(DecorationFixture& f, const std::string& button) {
    const Json hand = f.object("Hint Hand")["position"];
    const Json target = f.object(button)["position"];
    return std::abs(hand[0].get<float>() - target[0].get<float>() - 40) < 1 &&
           std::abs(hand[1].get<float>() - target[1].get<float>() + 95) < 20;
}

TEST(DecorationHints, TheHandLeadsFromCategoryToChoiceToTheNextCategory) {
    DecorationFixture f;
    f.enterScene();
    ASSERT_TRUE(handShown(f));
    EXPECT_TRUE(handAt(f, "Lipstick Tab"));

    ASSERT_TRUE(f.pressCategory(0));
    f.step(30);  // sliding: nothing answers, nothing is shown
    EXPECT_FALSE(handShown(f));
    f.step(2 * kSlideFrames);
    ASSERT_TRUE(handShown(f));
    EXPECT_TRUE(handAt(f, "Lipstick (0)"));

    ASSERT_TRUE(f.pressChoice(0, 2));
    f.step(1);
    ASSERT_TRUE(handShown(f));
    EXPECT_TRUE(handAt(f, "Necklace Tab"));
}

TEST(DecorationHints, OpenedCategoriesAreNotShownAgain) {
    DecorationFixture f;
    f.enterScene();
    f.open(2);
    ASSERT_TRUE(f.pressChoice(2, 0));
    f.open(0);
    ASSERT_TRUE(f.pressChoice(0, 1));
    f.step(1);
    EXPECT_TRUE(handAt(f, "Necklace Tab"));
}

TEST(DecorationHints, TheOpenCategoryGlowsAndOpenedOnesKeepATick) {
    DecorationFixture f;
    f.enterScene();
    EXPECT_FALSE(f.shown("Open Mark"));
    for (int k = 0; k < 6; ++k)
        EXPECT_FALSE(f.shown(std::string(kCategories[k]) + " Done")) << k;
    for (int k : {3, 1}) {
        f.open(k);
        const std::string tab = std::string(kCategories[k]) + " Tab";
        ASSERT_TRUE(f.shown("Open Mark"));
        EXPECT_EQ(f.object("Open Mark")["localPosition"], f.object(tab)["localPosition"]);
    }
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(f.shown(std::string(kCategories[k]) + " Done"), k == 3 || k == 1) << k;
}

TEST(DecorationHints, NothingInvitesUnderTheBackKeysPopUp) {
    DecorationFixture f;
    f.enterScene();
    ASSERT_TRUE(handShown(f));
    f.driver.key("down");
    f.driver.key("up");
    f.step(2);
    EXPECT_FALSE(handShown(f));
}

}  // namespace
}  // namespace decoration_test
