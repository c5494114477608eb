// The decoration scene's hand: after a short idle it shows the next button
// to press, never one that does not answer.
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
    f.step(80);  // the bar is in and the child has waited
    ASSERT_TRUE(handShown(f));
    EXPECT_TRUE(handAt(f, "Lipstick Tab"));

    ASSERT_TRUE(f.pressCategory(0));
    f.step(30);  // sliding: nothing answers, nothing is shown
    EXPECT_FALSE(handShown(f));
    f.step(2 * kSlideFrames);
    ASSERT_TRUE(handShown(f));
    EXPECT_TRUE(handAt(f, "Lipstick (0)"));

    ASSERT_TRUE(f.pressChoice(0, 2));
    f.step(2);
    EXPECT_FALSE(handShown(f));  // a moment's rest after each press
    f.step(80);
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
    f.step(80);
    EXPECT_TRUE(handAt(f, "Necklace Tab"));
}

TEST(DecorationHints, TheOpenCategoryIsMarked) {
    DecorationFixture f;
    f.enterScene();
    EXPECT_FALSE(f.object("Open Mark")["active"].get<bool>());
    for (int k : {3, 1}) {
        f.open(k);
        const std::string tab = std::string(kCategories[k]) + " Tab";
        ASSERT_TRUE(f.object("Open Mark")["active"].get<bool>());
        EXPECT_EQ(f.object("Open Mark")["localPosition"], f.object(tab)["localPosition"]);
    }
}

}  // namespace
}  // namespace decoration_test
