// Every hint of the dress-up scene sits on its own item: the hand never
// covers a neighbour on the rack, whichever item it points at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/scenes/dressup/DressupFixture.h"

namespace dressup_hint_places_test {

using dressup_test::DressupFixture;
using dressup_test::Json;

// Boxes are min x, min y, max x, max y. The comparisons are strict, so boxes that only share an
// edge do not overlap: with x ranges 0 to 1 and 1 to 2, the test 1 < 1 fails.
bool overlaps(const Json& a, const Json& b) {
    return a[0].get<float>() < b[2].get<float>() && b[0].get<float>() < a[2].get<float>() &&
           a[1].get<float>() < b[3].get<float>() && b[1].get<float>() < a[3].get<float>();
}

TEST(DressUpHintPlaces, TheHandTouchesOnlyTheItemItPointsAt) {
    DressupFixture f;
    std::vector<std::string> rack;
    for (const char* kind : {"Hat", "Shirt", "Apron", "Shoes"})
        for (int i = 1; i <= 4; ++i)
            rack.push_back(std::string(kind) + " (" + std::to_string(i) + ")");
    const struct {
        const char* item;
        const char* slot;
    } steps[] = {
        {"Hat (1)", "Hat"}, {"Shirt (1)", "Shirt"}, {"Apron (1)", "Apron"}, {"Shoes (1)", "Shoes"}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.item);
        f.step(2);
        ASSERT_TRUE(f.shown("Hint Hand"));
        const Json hand = f.object("Hint Hand")["spriteBounds"];
        EXPECT_TRUE(overlaps(hand, f.object(s.item)["spriteBounds"])) << "on its own item";
        for (const std::string& other : rack) {
            if (other == s.item)
                continue;
            EXPECT_FALSE(overlaps(hand, f.object(other)["spriteBounds"])) << "covers " << other;
        }
        // Dressing this slot is what moves the hand on to the next kind, so the steps must keep
        // the order hat, shirt, apron, shoes. The dropped item goes back to its rack place and
        // counts as a neighbour in the later rounds.
        f.dropOnChef(s.item, s.slot);
    }
}

}  // namespace dressup_hint_places_test
