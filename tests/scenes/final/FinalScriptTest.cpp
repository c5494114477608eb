// The final scene: the chef and the cake as the child chose them, the cake
// eaten bite by bite, and the home and replay buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/SpriteMask.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "flow/RunState.h"
#include "flow/autoplay/ScenePlayer.h"
#include "tests/scenes/final/FinalFixture.h"
#include "tests/support/SceneMonkey.h"

namespace final_test {
namespace {

// Ties a decoration's object in the scene to the sprite it has before anything is chosen and to
// the start of its sprite names. A choice number is appended to the prefix as it stands, so crown
// 1 becomes "decoration/crown_1".
struct Part {
    const char* object;
    const char* authoredSprite;
    // For five of the six parts, choice 0 gives the same name as the authored sprite, so the
    // sprite alone can't tell "first look chosen" from "nothing chosen". The tests read the alpha
    // as well for that reason. The hair differs: its authored sprite ends in "plain", not in a
    // number.
    const char* lookPrefix;
};
/// The decorations in the order lipstick, necklace, crown, hairstyle, dress, candle.
const std::vector<Part> kDecorations = {
    {"Doll Cake/Lipstick", "decoration/lipstick_0", "decoration/lipstick_"},
    {"Doll Cake/Necklace", "decoration/necklace_0", "decoration/necklace_"},
    {"Doll Cake/Crown", "decoration/crown_0", "decoration/crown_"},
    {"Doll Cake/Hair", "decoration/hair_front_plain", "decoration/hair_front_"},
    {"Doll Cake/Dress", "decoration/dress_0", "decoration/dress_"},
    {"Doll Cake/Candle", "decoration/candles_0", "decoration/candles_"}};
// Returns a pointer into the live run state, so a test can write a choice through it before the
// scene is entered. The local array holds only addresses, and the pointer stays good after the
// return. The order must match kDecorations, because tests use the same index for both; k must be
// 0 to 5 and is not checked.
int* decorationChoice(int k) {
    flow::DecorationChoices& d = flow::runState().decoration;
    int* all[] = {&d.lipstickNum,  &d.necklaceNum, &d.crownNum,
                  &d.hairstyleNum, &d.dressNum,    &d.candleNum};
    return all[k];
}

// Reads the fourth colour component: 0 is fully see-through, 1 is solid. An object can be active
// and still be invisible through this value, which is how unchosen decorations are kept.
float alphaOf(FinalFixture& f, const std::string& name) {
    return f.object(name)["color"][3].get<float>();
}

// Writes nothing to the run state first, so it depends on a new fixture starting without any
// choices.
TEST(FinalStart, WithNothingChosenEveryPartKeepsItsAuthoredLook) {
    FinalFixture f;
    f.enterScene();
    EXPECT_FLOAT_EQ(f.driver.state()["aspect"].get<float>(), 1.7708334f);
    for (const Part& p : kDecorations) {
        SCOPED_TRACE(p.object);
        EXPECT_EQ(f.object(p.object)["sprite"], p.authoredSprite);
        // Unchosen decorations are there but see-through; the hair is always on.
        EXPECT_FLOAT_EQ(alphaOf(f, p.object), std::string(p.object) == "Doll Cake/Hair" ? 1 : 0);
    }
    // The plain front hair goes with the short back hair. The two back pieces are separate
    // objects, and one of them is switched on at a time.
    EXPECT_TRUE(f.object("Doll Cake/Hair Back Short")["active"].get<bool>());
    EXPECT_FALSE(f.object("Doll Cake/Hair Back")["active"].get<bool>());
    for (const char* part : {"Hat", "Apron", "Shirt", "Shoes"}) {
        // Object names are capitalised and sprite names are not: "Chef/Hat" wears
        // "chef/hat_plain". The cast to unsigned char is needed because tolower is undefined for
        // negative character values.
        std::string plain = std::string("chef/") + part + "_plain";
        for (char& c : plain)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_EQ(f.object(std::string("Chef/") + part)["sprite"], plain);
    }
    // The buttons stay off until enough bites are taken, while the hint hand is there from the
    // start to invite the first one.
    EXPECT_FALSE(f.object("Home")["active"].get<bool>());
    EXPECT_FALSE(f.object("Replay")["active"].get<bool>());
    EXPECT_TRUE(f.object("Hint Hand")["active"].get<bool>());
}

// A choice of -1 means nothing was chosen for that part. The last two rows hold four different
// numbers each, so two parts reading each other's choice would show up as a wrong sprite.
TEST(FinalStart, EachOutfitPartWearsItsOwnChoice) {
    struct Case {
        int hat, shirt, apron, shoes;
    };
    const std::vector<Case> cases = {{2, -1, 0, -1}, {0, 3, -1, 1}, {3, 2, 1, 0}};
    for (const Case& c : cases) {
        FinalFixture f;
        // Filled by position, so the order hat, shirt, apron, shoes has to match the members of
        // the stored struct. It is written before the scene is entered, and a new fixture for each
        // row keeps the rows apart.
        flow::runState().dressUp = {c.hat, c.shirt, c.apron, c.shoes};
        f.enterScene();
        const std::pair<const char*, int> parts[] = {
            {"hat", c.hat}, {"shirt", c.shirt}, {"apron", c.apron}, {"shoes", c.shoes}};
        for (auto [part, choice] : parts) {
            std::string object = std::string("Chef/") + part;
            // Index 5 is the first letter after "Chef/", so "Chef/hat" becomes the object name
            // "Chef/Hat".
            object[5] = static_cast<char>(std::toupper(static_cast<unsigned char>(object[5])));
            // Stored choices count from zero but outfit sprites count from one: hat 2 is
            // "outfits/hat_3_worn", and hat -1 is "chef/hat_plain".
            const std::string want = choice < 0 ? std::string("chef/") + part + "_plain"
                                                : "outfits/" + std::string(part) + "_" +
                                                      std::to_string(choice + 1) + "_worn";
            EXPECT_EQ(f.object(object)["sprite"], want) << part << " " << choice;
            // Unlike an unchosen decoration, an unchosen piece of clothing is fully visible, in
            // its plain form.
            EXPECT_FLOAT_EQ(alphaOf(f, object), 1);
        }
    }
}

TEST(FinalStart, EveryDecorationChosenIsShownOnTheCake) {
    // Each row lists the choices in the order of kDecorations. The fourth number is the hairstyle,
    // here 3, 1 and 2, so the second row is the one with long hair at the back.
    const std::vector<std::vector<int>> rounds = {
        {0, 1, 2, 3, 0, 1}, {3, 3, 0, 1, 2, 3}, {1, 0, 3, 2, 3, 2}};
    for (const std::vector<int>& chosen : rounds) {
        FinalFixture f;
        for (int k = 0; k < 6; ++k)
            *decorationChoice(k) = chosen[static_cast<std::size_t>(k)];
        f.enterScene();
        for (int k = 0; k < 6; ++k) {
            const Part& p = kDecorations[static_cast<std::size_t>(k)];
            EXPECT_EQ(f.object(p.object)["sprite"],
                      p.lookPrefix + std::to_string(chosen[static_cast<std::size_t>(k)]));
            // Chosen decorations are untinted and solid. The JSON comparison goes by numeric
            // value, so whole-number ones match the colour's floating-point ones.
            EXPECT_EQ(f.object(p.object)["color"], Json::array({1, 1, 1, 1})) << p.object;
        }
        // Hairstyles 0 and 1 need the long back piece, 2 and 3 the short one. The two checks below
        // require exactly one of them to be active, since both at once would draw two backs of
        // hair.
        const bool longHair = chosen[3] <= 1;
        EXPECT_EQ(f.object("Doll Cake/Hair Back")["active"].get<bool>(), longHair);
        EXPECT_EQ(f.object("Doll Cake/Hair Back Short")["active"].get<bool>(), !longHair);
        if (longHair) {
            EXPECT_EQ(
                f.object("Doll Cake/Hair Back")["sprite"],
                chosen[3] == 0 ? "decoration/hair_back_long" : "decoration/hair_back_ponytail");
        }
    }
}

// Choices are applied part by part: a crown and a candle must not bring out the parts that were
// left alone.
TEST(FinalStart, SomeDecorationsChosenTheRestAsAuthored) {
    FinalFixture f;
    *decorationChoice(2) = 1;  // crown
    *decorationChoice(5) = 3;  // candle
    f.enterScene();
    EXPECT_EQ(f.object("Doll Cake/Crown")["sprite"], "decoration/crown_1");
    EXPECT_FLOAT_EQ(alphaOf(f, "Doll Cake/Crown"), 1);
    EXPECT_EQ(f.object("Doll Cake/Candle")["sprite"], "decoration/candles_3");
    for (const char* unchosen : {"Doll Cake/Lipstick", "Doll Cake/Necklace", "Doll Cake/Dress"})
        EXPECT_FLOAT_EQ(alphaOf(f, unchosen), 0) << unchosen;
    // The hair is checked by sprite and not by alpha, because with no choice it is still visible.
    EXPECT_EQ(f.object("Doll Cake/Hair")["sprite"], "decoration/hair_front_plain");
}

// A number beyond the available looks counts as no choice at all. The crown stays see-through, and
// the hat stays plain instead of asking for a sprite such as "outfits/hat_10_worn".
TEST(FinalStart, AStoredChoiceWithoutALookKeepsTheAuthoredLook) {
    FinalFixture f;
    *decorationChoice(2) = 7;  // crown: no such look
    flow::runState().dressUp.hatNum = 9;
    f.enterScene();
    EXPECT_EQ(f.object("Doll Cake/Crown")["sprite"], "decoration/crown_0");
    EXPECT_FLOAT_EQ(alphaOf(f, "Doll Cake/Crown"), 0);
    EXPECT_EQ(f.object("Chef/Hat")["sprite"], "chef/hat_plain");
}

TEST(FinalStart, TheCakeIsInTheChosenFlavour) {
    // Rows are indexed by the flavour number, with red, green and blue on a scale of 0 to 255.
    const std::vector<std::vector<float>> colours = {
        {255, 196, 214}, {201, 144, 104}, {191, 238, 215}, {221, 207, 255}};
    for (int flavour = 0; flavour < 4; ++flavour) {
        FinalFixture f;
        flow::runState().flavourChoice = flavour;
        f.enterScene();
        // Both parts take the same tint; checking one alone would miss a cake in two colours.
        for (const char* part : {"Doll Cake/Skirt", "Doll Cake/Sponge"}) {
            const Json c = f.object(part)["color"];
            // The scene reports colours from 0 to 1, so they are scaled up first: 196 is stored as
            // about 0.7686. The tolerance of 0.6 leaves room for rounding to a whole step. Alpha
            // is left out of the comparison.
            for (int i = 0; i < 3; ++i)
                EXPECT_NEAR(c[i].get<float>() * 255,
                            colours[static_cast<std::size_t>(flavour)][static_cast<std::size_t>(i)],
                            0.6)
                    << part << " " << flavour;
        }
    }
}

TEST(FinalEating, EachTapOnTheCakeTakesABiteWithAMunch) {
    FinalFixture f;
    f.enterScene();
    // Reading the sounds also empties the record. Without this call, sounds from entering the
    // scene would be counted with the bite below.
    f.sounds();
    const engine::Rect box = f.cakeBox();
    // Given relative to the box's lower-left corner, so the tap still lands on the cake if the
    // scene's layout moves.
    const engine::Vec2 at{box.minX + 1.1f, box.minY + 0.9f};
    f.tapAt(at);
    EXPECT_EQ(f.value("FinalScript.counter"), 1);
    EXPECT_EQ(f.biteMarks(), 1);
    const Json events = f.sounds();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["clip"], "ui/bite");
    // The mark sits where the finger was, unturned, and cuts the cake's group.
    for (const engine::GameObject* o : f.t->world().objects()) {
        const auto* m = o->get<engine::SpriteMask>();
        // Bite marks are the masks without a parent. The template they are copied from also
        // carries a mask and has to be skipped, as it doesn't sit at the tap.
        if (!m || o->parent() || o->isTemplate)
            continue;
        EXPECT_NEAR(o->position().x, at.x, 0.02f);
        EXPECT_NEAR(o->position().y, at.y, 0.02f);
        EXPECT_FLOAT_EQ(o->rotation(), 0);
        EXPECT_EQ(m->group, "cake");
    }
    // The script also keeps the point of the tap in its own field, and it must agree with where
    // the mark was put.
    const Json location = f.value("FinalScript.location");
    EXPECT_NEAR(location[0].get<float>(), at.x, 0.02f);
}

// The test for a hit is the cake's rectangle, not its drawn shape, so a tap on an empty corner of
// the box is still a bite.
TEST(FinalEating, OnlyTheCakesBoxCounts) {
    FinalFixture f;
    f.enterScene();
    const engine::Rect box = f.cakeBox();
    // Inside the box but beside the drawn skirt (its top corners), and the box's very edge.
    for (engine::Vec2 inside : {engine::Vec2{box.minX + 0.05f, box.maxY - 0.05f},
                                engine::Vec2{box.maxX - 0.05f, box.maxY - 0.05f},
                                engine::Vec2{box.minX + 0.001f, box.minY + 0.001f}}) {
        f.tapAt(inside);
        f.step(3);
    }
    // All three inside taps count, even the one a thousandth of a unit from the corner.
    EXPECT_EQ(f.value("FinalScript.counter"), 3);
    for (engine::Vec2 outside : {engine::Vec2{box.minX - 0.3f, box.minY + 1},
                                 engine::Vec2{box.maxX + 0.3f, box.maxY}, engine::Vec2{-5, 2}}) {
        f.tapAt(outside);
        f.step(3);
    }
    // The count still stands at 3 after the three outside taps, and the number of marks agrees, so
    // a miss leaves no mark either.
    EXPECT_EQ(f.value("FinalScript.counter"), 3);
    EXPECT_EQ(f.biteMarks(), 3);
}

TEST(FinalEating, TheButtonsComeASecondAfterTheLastBite) {
    FinalFixture f;
    // The authored field is changed before the scene is entered, so that the script starts with 5
    // as its number.
    f.author([](Json& fields) { fields["numberOfTimesToEat"] = 5; });
    f.enterScene();
    for (int i = 0; i < 4; ++i) {
        f.bite();
        f.step(5);
    }
    // Two seconds at 60 frames a second. Four bites of five must not start the wait, however long
    // the child pauses.
    f.step(120);
    EXPECT_FALSE(f.object("Home")["active"].get<bool>());
    f.bite();
    // The count goes back to 0 on the fifth bite itself, well before the buttons appear.
    EXPECT_EQ(f.value("FinalScript.counter"), 0);
    // The wait is pinned from both sides: still nothing after 55 frames, and the buttons are out
    // by frame 63, which brackets one second.
    f.step(55);
    EXPECT_FALSE(f.object("Home")["active"].get<bool>());
    f.step(8);
    EXPECT_TRUE(f.object("Home")["active"].get<bool>());
    EXPECT_TRUE(f.object("Replay")["active"].get<bool>());
    EXPECT_FALSE(f.object("Hint Hand")["active"].get<bool>());
    // Eating goes on: the tenth bite starts the count again.
    for (int i = 0; i < 5; ++i) {
        f.bite();
        f.step(5);
    }
    // The count has gone round a second time, but the marks add up: 5 and 5 make 10. The buttons
    // stay out through the second round.
    EXPECT_EQ(f.value("FinalScript.counter"), 0);
    EXPECT_EQ(f.biteMarks(), 10);
    EXPECT_TRUE(f.object("Home")["active"].get<bool>());
}

// After the first bite the count is 1, which is already past 0 and -3. A check for equality would
// never match, so the script has to accept a count at or above its number.
TEST(FinalEating, ACountBelowOneStillBringsTheButtons) {
    for (int authored : {0, -3}) {
        SCOPED_TRACE(authored);
        FinalFixture f;
        f.author([&](Json& fields) { fields["numberOfTimesToEat"] = authored; });
        f.enterScene();
        f.bite();
        f.step(65);
        EXPECT_TRUE(f.object("Home")["active"].get<bool>());
    }
}

// Pressing and releasing the back key opens the pop-up. A tap on the cake below it must neither
// count nor leave a mark.
TEST(FinalEating, NoBitesUnderTheBackKeysPopUp) {
    FinalFixture f;
    f.enterScene();
    f.driver.key("down");
    f.driver.key("up");
    f.step(2);
    f.bite();
    f.step(2);
    EXPECT_EQ(f.value("FinalScript.counter"), 0);
    EXPECT_EQ(f.biteMarks(), 0);
}

// No frames are stepped between the bites, so this fails if a bite needs a pause after the one
// before. Four is still below the authored number, so the count has not gone back to 0.
TEST(FinalEating, QuickTapsAreEachABite) {
    FinalFixture f;
    f.enterScene();
    for (int i = 0; i < 4; ++i)
        f.bite();  // one frame apart
    EXPECT_EQ(f.biteMarks(), 4);
    EXPECT_EQ(f.value("FinalScript.counter"), 4);
}

// Pairs a button with the scene number that the loading scene must receive once it is pressed.
struct LeaveCase {
    const char* button;
    int scene;
    const char* effect;
};

TEST(FinalEnd, HomeLeadsToTheMenuAndReplayBackIntoTheGame) {
    const std::vector<LeaveCase> cases = {{"Home", 0, "Home Stars"}, {"Replay", 1, "Replay Stars"}};
    for (const LeaveCase& c : cases) {
        SCOPED_TRACE(c.button);
        FinalFixture f;
        f.author([](Json& fields) { fields["numberOfTimesToEat"] = 2; });
        f.enterScene();
        f.bite();
        f.bite();
        // Longer than the one-second wait after the last bite, so the buttons are there to be
        // clicked.
        f.step(70);
        // Clears the sounds of the two bites, so that the single event expected below is the
        // button's own.
        f.sounds();
        ASSERT_TRUE(f.driver.click(std::string("#") + c.button)["ok"].get<bool>());
        // The celebration bound to the button.
        const Json events = f.sounds();
        ASSERT_EQ(events.size(), 1u);
        const std::string clip = events[0]["clip"];
        EXPECT_TRUE(clip == "ui/sparkle" || clip == "ui/pop") << clip;
        // The celebration must belong to the pressed button alone, so neither effect of the other
        // one may be playing.
        const std::string other = c.scene == 0 ? "Replay" : "Home";
        EXPECT_FALSE(f.object(other + " Stars")["playing"].get<bool>() ||
                     f.object(other + " Sparkle")["playing"].get<bool>());
        // The scene number needn't change at once after the press, so the driver runs on until it
        // does, within a limit.
        EXPECT_TRUE(f.driver.until("LoadingScene.SceneNumber", c.scene, 200)["ok"].get<bool>());
    }
}

// Choices outlive a replay: entering again in the same fixture keeps the run state, and only what
// the child picks anew is replaced.
TEST(FinalEnd, AReplayShowsTheEarlierChoices) {
    FinalFixture f;
    flow::runState().dressUp.hatNum = 1;
    *decorationChoice(2) = 3;  // crown, from the first round
    *decorationChoice(0) = 2;  // lipstick
    f.author([](Json& fields) { fields["numberOfTimesToEat"] = 1; });
    f.enterScene();
    f.bite();
    f.step(70);
    ASSERT_TRUE(f.driver.click("#Replay")["ok"].get<bool>());
    ASSERT_TRUE(f.driver.until("LoadingScene.SceneNumber", 1, 200)["ok"].get<bool>());
    // The second round: only the lipstick is chosen again.
    *decorationChoice(0) = 0;
    f.enterScene();
    // The crown was not picked in the second round, so look 3 from the first one is still worn.
    EXPECT_EQ(f.object("Doll Cake/Crown")["sprite"], "decoration/crown_3");
    EXPECT_FLOAT_EQ(alphaOf(f, "Doll Cake/Crown"), 1);
    // Choice 0 replaces the earlier 2, so a zero must be taken as a real choice and not as
    // "unset".
    EXPECT_EQ(f.object("Doll Cake/Lipstick")["sprite"], "decoration/lipstick_0");
    EXPECT_EQ(f.object("Chef/Hat")["sprite"], "outfits/hat_2_worn");
    EXPECT_EQ(f.biteMarks(), 0);  // a new cake
}

TEST(FinalAutoplay, EatsTheCakeAndGoesHomeAlsoAfterAMonkey) {
    // The first round plays from a fresh scene, the second after 20000 frames of random input.
    for (int monkeyFrames : {0, 20000}) {
        SCOPED_TRACE(monkeyFrames);
        FinalFixture f;
        f.enterScene();
        if (monkeyFrames > 0) {
            // The monkey would press home or replay once they come: keep them away.
            ASSERT_TRUE(f.driver.set("FinalScript.numberOfTimesToEat", 1000000)["ok"].get<bool>());
            scene_test::runMonkey(f.driver, monkeyFrames, 31);
            EXPECT_EQ(f.t->scenes().activeScene(), kScene);
            // The count must have passed 6 here, or lowering the number to 6 below would not test
            // a count that is already beyond it.
            EXPECT_GT(f.value("FinalScript.counter").get<int>(), 6);
            // Far past the number now: the next bite still brings the buttons.
            ASSERT_TRUE(f.driver.set("FinalScript.numberOfTimesToEat", 6)["ok"].get<bool>());
        }
        const flow::autoplay::ScenePlayer* player = flow::autoplay::scenePlayer("FinalScript");
        // An assertion and not an expectation, because the pointer is followed just below.
        ASSERT_NE(player, nullptr);
        flow::autoplay::PlayContext play(f.t.engine(), f.driver, "");
        ASSERT_TRUE((*player)(play)) << play.failure();
        EXPECT_TRUE(f.driver.until("LoadingScene.SceneNumber", 0, 200)["ok"].get<bool>());
    }
}

// The player must look at the state it finds instead of replaying a fixed script from the first
// bite.
TEST(FinalAutoplay, FinishesFromWhereverAChildLeftIt) {
    const struct {
        const char* what;
        // A plain function pointer is enough, since none of the lambdas below captures anything.
        void (*leave)(FinalFixture&);
    } cases[] = {
        {"a few bites taken",
         [](FinalFixture& f) {
             // Four of the six authored bites, so the player has to take the remaining ones
             // itself.
             for (int i = 0; i < 4; ++i)
                 f.bite();
         }},
        {"the buttons out",
         [](FinalFixture& f) {
             // Six bites reach the authored number, and 70 frames outlast the wait for the
             // buttons.
             for (int i = 0; i < 6; ++i)
                 f.bite();
             f.step(70);
         }},
        {"home just pressed",
         [](FinalFixture& f) {
             for (int i = 0; i < 6; ++i)
                 f.bite();
             f.step(70);
             // Here the way out has already begun when the player starts, so it must cope with a
             // scene that is about to end.
             f.click("#Home");
             f.step(30);
         }},
        {"the back key's question open",
         [](FinalFixture& f) {
             // Bites are ignored while this pop-up is open, so the player can't finish by tapping
             // the cake alone.
             f.bite();
             f.driver.key("down");
             f.driver.key("up");
             f.step(5);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FinalFixture f;
        f.enterScene();
        c.leave(f);
        flow::autoplay::PlayContext play(f.t.engine(), f.driver, "");
        ASSERT_TRUE((*flow::autoplay::scenePlayer("FinalScript"))(play)) << play.failure();
        EXPECT_TRUE(f.driver.until("LoadingScene.SceneNumber", 0, 300)["ok"].get<bool>());
    }
}

}  // namespace
}  // namespace final_test
