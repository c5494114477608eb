// The shaping scene played through the pointer: the five phases in order,
// rubbing that counts only moving frames, the cream running out, drops that
// miss snapping back, and the end of the scene.
#include <gtest/gtest.h>

#include "flow/Flavours.h"
#include "tests/scenes/shaping/ShapingFixture.h"

namespace shaping_test {
namespace {

constexpr float kEps = 1e-4f;

void expectAt(ShapingFixture& f, const std::string& name, engine::Vec2 at) {
    const engine::Vec2 p = f.position(name);
    EXPECT_NEAR(p.x, at.x, kEps) << name;
    EXPECT_NEAR(p.y, at.y, kEps) << name;
}

// The fixture is already in the scene once constructed, so the checks before waitIdle see the tin
// still on its way.
TEST(ShapingStart, TheFirstTinSlidesInAndItsCakeWobbles) {
    ShapingFixture f;
    EXPECT_NEAR(f.driver.state()["aspect"].get<float>(), 1.7708334f, 1e-6f);
    EXPECT_TRUE(f.flag("stop"));
    // Three flags together tell the phase. createShape alone is stacking, and with useKnife it is
    // cutting. useKnife alone is scooping, and with putCream it is spreading. At the end
    // createShape stands alone again, now for the doll.
    EXPECT_TRUE(f.flag("createShape"));
    EXPECT_FALSE(f.flag("useKnife"));
    EXPECT_FALSE(f.flag("putCream"));
    // a and b run against each other while cutting: a is the alpha of the stacked layers and falls
    // from 1, b is the alpha of the shaped cake and rises from 0.
    EXPECT_EQ(f.number("a"), 1);
    EXPECT_EQ(f.number("b"), 0);
    EXPECT_EQ(f.number("num"), 1);
    EXPECT_EQ(f.field("a1"), 0);
    EXPECT_EQ(f.object("Tin Cake (1)")["animator"], false);
    f.waitIdle();
    expectAt(f, "Tin (1)", {-4.24f, -0.99f});
    EXPECT_EQ(f.object("Tin Cake (1)")["animator"], true);
    // The layers, the shaped cake and its cream wait unseen; the blade holds no cream.
    for (const char* hidden :
         {"Layer (1)", "Layer (2)", "Layer (3)", "Shaped Cake", "Cream On Cake"})
        EXPECT_EQ(f.alpha(hidden), 0) << hidden;
    EXPECT_EQ(f.object("Blade Cream")["scale"][1], 0);
    // Knife, bowl and doll start off the widest screen.
    for (const char* away : {"knife", "Cream Bowl", "doll"})
        EXPECT_GT(f.position(away).x, 12) << away;
}

// While stop is set a press selects nothing, yet location still follows the pointer.
TEST(ShapingStart, ThePressWhileTheTinSlidesInOnlyMovesTheLocation) {
    ShapingFixture f;
    f.down("#Tin Cake (1)");
    EXPECT_EQ(f.field("selectedItem"), nullptr);
    EXPECT_NEAR(f.field("location")[0].get<float>(), f.pointer().x, 1e-3f);
    f.up();
}

TEST(ShapingStacking, EachCakeBecomesTheNextLayerAndTheKnifeComesLast) {
    ShapingFixture f;
    f.sounds();
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        // The next cake can only be picked up once its tin has arrived, so each round waits first.
        f.waitIdle();
        const std::string cake = "Tin Cake (" + std::to_string(i) + ")";
        const std::string layer = "Layer (" + std::to_string(i) + ")";
        f.down("#" + cake);
        EXPECT_EQ(f.object(cake)["layer"], "Drag_Layer");
        EXPECT_TRUE(f.shown("Target Arrow"));
        // The tray takes the cake during the move, not on release. That is why selectedItem is
        // already null while the pointer is still down.
        f.moveHeld(f.position(layer), 25);
        EXPECT_EQ(f.field("selectedItem"), nullptr);  // taken by the tray
        EXPECT_TRUE(f.flag("stop"));
        EXPECT_FALSE(f.shown("Target Arrow"));
        f.up();
        // The slide lasts 0.5 s, which is 30 frames at 60 a second; two more give it room to
        // finish.
        f.step(32);  // the cake slides onto the stack
        EXPECT_FALSE(f.shown(cake));
        EXPECT_EQ(f.object(layer)["color"], Json::array({255, 255, 255, 255}));
        EXPECT_EQ(f.field("panCake").size(), static_cast<std::size_t>(3 - i));
        // Reading the sounds also empties the list, so each round counts its own chime and not
        // those of the rounds before.
        const Json sounds = f.sounds();
        EXPECT_EQ(f.count(sounds, "effect", "ui/chime"), 1);
        EXPECT_GE(f.count(sounds, "effect", "ui/whoosh"), 1);  // onto the stack
    }
    // cakeOnTray is empty once the third cake is placed, and holds three entries again, equal to
    // cakeOnTrayR, by the time the knife lies ready.
    EXPECT_EQ(f.field("cakeOnTray").size(), 0u);
    f.waitIdle();
    // The empty tins have left to the left, the knife lies ready.
    EXPECT_EQ(f.field("pan"), Json::array());
    expectAt(f, "knife", {3.48f, -1.07f});
    EXPECT_TRUE(f.flag("useKnife"));
    EXPECT_TRUE(f.flag("createShape"));
    EXPECT_EQ(f.object("knife")["animator"], true);
    EXPECT_EQ(f.field("cakeOnTray"), f.field("cakeOnTrayR"));
    EXPECT_EQ(f.field("cakeOnTray").size(), 3u);
}

TEST(ShapingStacking, TheKnifeArrivesOnlyAfterTheCakeTheTinAndItsOwnMove) {
    ShapingFixture f;
    for (int i = 1; i <= 2; ++i) {
        f.waitIdle();
        f.driver.drag("#Tin Cake (" + std::to_string(i) + ")", "#Layer (" + std::to_string(i) + ")",
                      30);
    }
    f.waitIdle();
    f.down("#Tin Cake (3)");
    const engine::Vec2 from = f.position("Tin Cake (3)");
    const engine::Vec2 to = f.position("Layer (3)");
    // The cake is moved by hand in steps of a thirtieth of the way, and the loop stops at the step
    // where the tray takes it. A plain drag would run on past that frame, and the count of 150
    // below would start too late.
    for (int i = 1; i <= 30 && !f.field("selectedItem").is_null(); ++i) {
        const float k = static_cast<float>(i) / 30;
        f.moveAt({from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k});
    }
    ASSERT_EQ(f.field("selectedItem"), nullptr);
    f.up();
    // 0.5 s onto the tray, 1 s for the tin to leave, 1 s for the knife: 150 frames.
    const int dropped = f.driver.state()["frame"].get<int>();
    const Json arrived = f.driver.until("CakeShapingScript.useKnife", true, 300);
    ASSERT_TRUE(arrived["ok"].get<bool>());
    EXPECT_NEAR(arrived["frame"].get<int>() - dropped, 150, 3);
    EXPECT_FALSE(f.flag("stop"));
}

TEST(ShapingCutting, HoldingStillDoesNothing) {
    ShapingFixture f;
    f.stackAll();
    f.takeKnifeTo("Shaped Cake");
    const engine::Vec2 centre = f.knifeOver("Shaped Cake");
    f.rub(centre, 40);
    const float a = f.number("a");
    EXPECT_LT(a, 1);
    EXPECT_TRUE(f.object("Crumbs")["playing"].get<bool>());
    f.sounds();
    // The finger rests on the cake; the first frame still sees the last move.
    f.step(1);
    // The last movement may still count once, which costs a one step of 0.01; the rest of the
    // tolerance is for rounding.
    EXPECT_GE(f.number("a"), a - 0.0101f);
    const float still = f.number("a");
    f.step(30);
    EXPECT_EQ(f.number("a"), still);
    EXPECT_NEAR(f.number("b"), 1 - still, 1e-4f);
    EXPECT_FALSE(f.object("Crumbs")["playing"].get<bool>());
    EXPECT_GE(f.count(f.sounds(), "stopLoop", ""), 1);
    // With doOnce back at false, the rub below can start the cutting loop again, and the last
    // check wants exactly one start for all ten frames.
    EXPECT_FALSE(f.flag("doOnce"));
    f.rub(centre, 10);
    EXPECT_LT(f.number("a"), still);
    EXPECT_EQ(f.count(f.sounds(), "loop", "shaping/knife"), 1);
    f.up();
}

TEST(ShapingCutting, SteadyRubbingCountsEveryOtherFrame) {
    ShapingFixture f;
    f.stackAll();
    f.takeKnifeTo("Shaped Cake");
    const engine::Vec2 centre = f.knifeOver("Shaped Cake");
    // These few frames get the cutting loop running. Its start is then thrown away with the sounds
    // read below, so a loop event counted later would mean a restart.
    f.rub(centre, 4);
    const float before = f.number("a");
    f.sounds();
    f.rub(centre, 40);
    // Every other frame of the 40 counts, and each takes 0.01 off a: 20 times 0.01 is 0.20. The
    // tolerance allows one step more or less, depending on which frame the rub begins.
    EXPECT_NEAR(before - f.number("a"), 0.20f, 0.0101f);
    // The knife never rests, so the cutting sound and the crumbs run on
    // through the frames that do not count.
    const Json sounds = f.sounds();
    EXPECT_EQ(f.count(sounds, "stopLoop", ""), 0);
    EXPECT_EQ(f.count(sounds, "loop", ""), 0);
    EXPECT_TRUE(f.object("Crumbs")["playing"].get<bool>());
    // The stack fades as the shaped cake comes.
    for (const char* layer : {"Layer (1)", "Layer (2)", "Layer (3)"})
        EXPECT_EQ(f.alpha(layer), f.number("a")) << layer;
    EXPECT_EQ(f.alpha("Shaped Cake"), f.number("b"));
    f.up();
}

TEST(ShapingCutting, EndsAtTheThresholdsCountedAcrossDrags) {
    ShapingFixture f;
    f.stackAll();
    f.takeKnifeTo("Shaped Cake");
    // 120 frames give about 60 counted steps, so a falls from 1 to roughly 0.4, well under the
    // limit of 0.6 checked below.
    f.rub(f.knifeOver("Shaped Cake"), 120);
    f.up();  // a release keeps the progress
    const float a = f.number("a");
    EXPECT_LT(a, 0.6f);
    expectAt(f, "knife", {3.48f, -1.07f});
    f.takeKnifeTo("Shaped Cake");
    // Carrying the knife onto the cake is movement too and may already cut a little, so a can be
    // slightly lower than before but must not start over at 1.
    EXPECT_LE(f.number("a"), a);  // on from where it stopped
    EXPECT_GT(f.number("a"), a - 0.1f);
    f.sounds();
    f.rubUntil(f.knifeOver("Shaped Cake"), [&] { return !f.flag("useKnife"); });
    EXPECT_LE(f.number("a"), 0);
    EXPECT_GE(f.number("b"), 1);
    EXPECT_GT(f.number("a"), -0.01f);  // it ended on the first frame past both
    EXPECT_EQ(f.field("selectedItem"), nullptr);
    EXPECT_FALSE(f.object("Crumbs")["playing"].get<bool>());
    const Json sounds = f.sounds();
    EXPECT_GE(f.count(sounds, "stopLoop", ""), 1);
    EXPECT_EQ(f.count(sounds, "effect", "ui/chime"), 1);
    f.up();
    f.waitIdle();
    expectAt(f, "knife", {4.6f, -1.5f});
    expectAt(f, "Cream Bowl", {3.85f, -1});
    // useKnife went false when the cutting ended and is set again by the time the knife and the
    // bowl are in place. With createShape now false, the same flag stands for scooping.
    EXPECT_TRUE(f.flag("useKnife"));
    EXPECT_FALSE(f.flag("createShape"));
    EXPECT_FALSE(f.flag("putCream"));
}

TEST(ShapingScooping, TheKnifeDipsAndComesOutWithCream) {
    ShapingFixture f;
    f.stackAll();
    f.cutAll();
    f.down("#knife");
    EXPECT_TRUE(f.shown("Bowl Arrow"));
    EXPECT_FALSE(f.shown("Target Arrow"));
    f.sounds();
    f.dipHeldKnife();
    EXPECT_FALSE(f.shown("Bowl Arrow"));
    EXPECT_TRUE(f.flag("stop"));
    f.step(70);  // down into the bowl
    // The cream keeps one order above the knife throughout: 4 and 5 down in the bowl, 8 and 9 once
    // they are out again.
    EXPECT_EQ(f.object("knife")["order"], 4);
    EXPECT_EQ(f.object("Blade Cream")["order"], 5);
    EXPECT_EQ(f.object("knife")["layer"], "Default_Layer");
    f.waitIdle();
    EXPECT_EQ(f.count(f.sounds(), "effect", "ui/pop"), 1);
    // A dip takes 0.45 from num, so 1 becomes 0.55 here and a second dip leaves 0.1. The height of
    // the cream in the bowl follows num.
    EXPECT_NEAR(f.number("num"), 0.55f, kEps);
    EXPECT_NEAR(f.object("Bowl Cream")["scale"][1].get<float>(), 0.55f, kEps);
    EXPECT_NEAR(f.object("Blade Cream")["scale"][1].get<float>(), 1, kEps);
    EXPECT_EQ(f.object("knife")["order"], 8);
    EXPECT_EQ(f.object("Blade Cream")["order"], 9);
    EXPECT_NEAR(f.object("knife")["rotation"].get<float>(), 0, 1e-3f);
    const engine::Vec2 bowl = f.position("Cream Bowl");
    expectAt(f, "knife", {bowl.x + 0.25f, bowl.y + 1.5f});
    EXPECT_TRUE(f.flag("putCream"));
    EXPECT_EQ(f.object("knife")["animator"], true);
}

TEST(ShapingSpreading, TheCreamLoopPlaysWhileSpreadingAndStopsWhenTheBladeRunsDry) {
    ShapingFixture f;
    f.stackAll();
    f.cutAll();
    f.down("#knife");
    f.dipHeldKnife();
    f.waitIdle();
    // Kept as the total to compare with: what the cake gains from this first filling, the blade
    // loses.
    const float blade = f.alpha("Blade Cream");
    f.sounds();
    f.takeKnifeTo("Shaped Cake");
    f.rub(f.knifeOver("Shaped Cake"), 20);
    EXPECT_EQ(f.count(f.sounds(), "loop", "shaping/cream"), 1);
    EXPECT_NEAR(f.alpha("Cream On Cake") + f.alpha("Blade Cream"), blade, 1e-3f);
    // Holding still spreads nothing (after the frame that still sees the last move).
    f.step(1);
    const float e = f.alpha("Cream On Cake");
    f.step(20);
    EXPECT_EQ(f.alpha("Cream On Cake"), e);
    // On until the blade is empty: back to the bowl, the knife still in the hand.
    f.rubUntil(f.knifeOver("Shaped Cake"), [&] { return !f.flag("putCream"); });
    EXPECT_FALSE(f.flag("createShape"));
    // Running dry does not drop the knife, so the dip further down needs no new press.
    EXPECT_EQ(f.field("selectedItem")["name"], "knife");
    EXPECT_LT(f.alpha("Cream On Cake"), 1);
    // The empty blade is shown by zero height, not by alpha. Its colour is already back at full,
    // so the next filling starts opaque.
    EXPECT_EQ(f.object("Blade Cream")["scale"][1], 0);
    EXPECT_EQ(f.object("Blade Cream")["color"], Json::array({255, 255, 255, 255}));
    EXPECT_TRUE(f.shown("Bowl Arrow"));
    EXPECT_GE(f.count(f.sounds(), "stopLoop", ""), 1);
    f.rub(f.knifeOver("Shaped Cake"), 20);  // a dry blade spreads nothing
    EXPECT_LT(f.alpha("Cream On Cake"), 1);
    f.dipHeldKnife();
    f.waitIdle();
    EXPECT_NEAR(f.number("num"), 0.1f, kEps);
    f.takeKnifeTo("Shaped Cake");
    // putCream now goes false for the other reason, a covered cake. createShape tells the two
    // apart: it stayed false when the blade ran dry and is true here.
    f.rubUntil(f.knifeOver("Shaped Cake"), [&] { return !f.flag("putCream"); });
    EXPECT_TRUE(f.flag("createShape"));  // covered
    EXPECT_GE(f.alpha("Cream On Cake"), 1);
    EXPECT_GT(f.alpha("Blade Cream"), 1);  // a refilled blade never runs dry
    // This counts from the read after the first filling, so it also proves that rubbing with the
    // dry blade started no loop.
    EXPECT_EQ(f.count(f.sounds(), "loop", "shaping/cream"), 1);
    f.up();
}

TEST(ShapingSpreading, TheBowlHoldsEnoughAndTheDollComesIn) {
    ShapingFixture f;
    f.stackAll();
    f.cutAll();
    f.sounds();
    // Two fillings agree with the spreading test, where the cake is covered after the second dip
    // with num at 0.1.
    EXPECT_EQ(f.creamAll(), 2);
    EXPECT_EQ(f.count(f.sounds(), "effect", "ui/chime"), 1);
    EXPECT_FALSE(f.shown("knife"));
    EXPECT_FALSE(f.shown("Cream Bowl"));
    expectAt(f, "doll", {4.15f, -0.64f});
    EXPECT_FALSE(f.flag("useKnife"));
    EXPECT_TRUE(f.flag("createShape"));
    EXPECT_EQ(f.object("doll")["animator"], true);
}

// One drop that must fail: the item is carried to releaseAt and let go there, where nothing
// accepts it.
struct MissedDrop {
    const char* name;
    int phase;  ///< 0 stacking, 1 cutting, 2 doll
    const char* item;
    engine::Vec2 releaseAt;
};

class ShapingMissedDrops : public testing::TestWithParam<MissedDrop> {};

TEST_P(ShapingMissedDrops, TheItemSnapsBack) {
    const MissedDrop& c = GetParam();
    ShapingFixture f;
    if (c.phase >= 1)
        f.stackAll();
    // The phases build on each other, so the doll cases play through stacking, cutting and
    // creaming before they start.
    if (c.phase >= 2) {
        f.cutAll();
        f.creamAll();
    }
    f.waitIdle();
    // Read only after the wait, because an item still sliding in would give a wrong place to
    // return to.
    const engine::Vec2 home = f.position(c.item);
    const float a = f.number("a");
    f.down(std::string("#") + c.item);
    f.moveHeld(c.releaseAt, 30);
    // Emptied between the move and the release, so the single stopLoop counted below comes from
    // letting go.
    f.sounds();
    f.up();
    expectAt(f, c.item, home);
    EXPECT_EQ(f.object(c.item)["layer"], "Default_Layer");
    EXPECT_EQ(f.object(c.item)["animator"], true);
    EXPECT_EQ(f.field("selectedItem"), nullptr);
    EXPECT_FALSE(f.flag("stop"));
    for (const char* hint : {"Target Arrow", "Bowl Arrow", "Doll Glow"})
        EXPECT_FALSE(f.shown(hint)) << hint;
    EXPECT_EQ(f.count(f.sounds(), "stopLoop", ""), 1);
    // For the knife this shows that a release beside the cake cuts nothing.
    EXPECT_EQ(f.number("a"), a);
    // It can be picked up again at once.
    f.down(std::string("#") + c.item);
    EXPECT_EQ(f.field("selectedItem")["name"], c.item);
    f.up();
}

// The name of each case becomes part of the test name, so it must be unique and hold only letters
// and digits, without spaces.
INSTANTIATE_TEST_SUITE_P(
    Shaping, ShapingMissedDrops,
    testing::Values(MissedDrop{"CakeOnTheWall", 0, "Tin Cake (1)", {-4, 3.5f}},
                    MissedDrop{"CakeOffTheScreen", 0, "Tin Cake (1)", {-30, -20}},
                    MissedDrop{"KnifeBesideTheCake", 1, "knife", {6, 3}},
                    MissedDrop{"DollOnTheTraysEdge", 2, "doll", {-5.5f, -3}},
                    MissedDrop{"DollOffTheScreen", 2, "doll", {25, 0}}),
    [](const testing::TestParamInfo<MissedDrop>& info) { return info.param.name; });

TEST(ShapingDoll, PlacedOnTheTopTheSceneEndsOnce) {
    ShapingFixture f;
    f.stackAll();
    f.cutAll();
    f.creamAll();
    f.waitIdle();
    f.down("#doll");
    EXPECT_TRUE(f.shown("Doll Glow"));
    f.sounds();
    f.moveHeld(f.position("Cake Top"), 30);
    EXPECT_FALSE(f.shown("Doll Glow"));
    f.up();
    f.step(35);
    expectAt(f, "doll", {0.1f, 2.3f});
    const Json sounds = f.sounds();
    EXPECT_EQ(f.count(sounds, "effect", "ui/fanfare"), 1);
    EXPECT_EQ(f.count(sounds, "effect", "ui/chime"), 1);
    EXPECT_TRUE(f.object("Confetti")["playing"].get<bool>());
    // The button comes later than the fanfare: it is still hidden 35 frames after the release and
    // shown 62 frames further on.
    EXPECT_FALSE(f.shown("Next"));
    f.step(62);
    EXPECT_TRUE(f.shown("Next"));
    // Everything else is over: presses on the doll and the cake start nothing.
    f.driver.drag("#doll", "#Cake Top", 20);
    f.driver.tap("#Shaped Cake");
    f.step(120);
    EXPECT_TRUE(f.flag("stop"));
    EXPECT_EQ(f.field("selectedItem"), nullptr);
    // The first fanfare went with the earlier read, so a count of zero means that the extra drag
    // and tap did not end the scene a second time.
    EXPECT_EQ(f.count(f.sounds(), "effect", "ui/fanfare"), 0);
    ASSERT_TRUE(f.driver.click("#Next")["ok"].get<bool>());
    EXPECT_TRUE(f.driver.until("LoadingScene.SceneNumber", 9, 300)["ok"].get<bool>());
}

TEST(ShapingTouch, OneTouchOnTwoItemsTakesTheLaterOne) {
    // The doll put where the first tin stops: a touch on both takes the doll.
    ShapingFixture f({.edit = [](Json& scene) {
        for (Json& o : scene["objects"])
            if (o["name"] == "doll")
                o["position"] = Json::array({-4.24, -0.99});
    }});
    f.waitIdle();
    // The press is aimed at the cake, but the doll lies at the same spot and so is under the
    // pointer as well.
    f.down("#Tin Cake (1)");
    EXPECT_EQ(f.field("selectedItem")["name"], "doll");
    EXPECT_TRUE(f.shown("Doll Glow"));
    EXPECT_FALSE(f.shown("Target Arrow"));
    // The item that loses the touch must stay on its rest layer, or it would be raised without
    // being carried.
    EXPECT_EQ(f.object("Tin Cake (1)")["layer"], "Default_Layer");
    f.up();
}

class ShapingFlavours : public testing::TestWithParam<int> {};

TEST_P(ShapingFlavours, TheCakesTakeTheFlavoursColour) {
    ShapingFixture f({.flavour = GetParam()});
    // The colour is read after two frames, so the scene has run before it is compared.
    f.step(2);
    const engine::Color c = flow::flavourColour(GetParam());
    // Every sponge of the scene is drawn in it (their alpha follows their cake).
    const Json colour = f.driver.find("Sponge")["color"];
    EXPECT_NEAR(colour[0].get<float>(), c.r, 1e-3f);
    EXPECT_NEAR(colour[1].get<float>(), c.g, 1e-3f);
    EXPECT_NEAR(colour[2].get<float>(), c.b, 1e-3f);
}

// Each flavour runs as a test of its own with a new fixture, so no colour carries over from the
// one before.
INSTANTIATE_TEST_SUITE_P(Shaping, ShapingFlavours, testing::Values(0, 1, 2, 3));

}  // namespace
}  // namespace shaping_test
