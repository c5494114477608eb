// The engine's own test scene, played through the pointer: its button's
// press bindings, a drag, and stamping copies of a template.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/automation/Driver.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/TestEngine.h"

namespace {

using nlohmann::json;
using namespace engine;
using testing_support::TestEngine;

// Plays the loaded "Engine Test Scene" through the automation driver and reads the outcome back as
// JSON by path, such as "#Text.text" or "Spinner.speed". Every test builds its own EngineTestScene
// and so starts from a fresh engine. The engine member is declared before the driver because the
// driver is constructed from it. The constructor loads the scene and steps one frame before any
// value is read. A failed load is recorded with ADD_FAILURE, which does not stop the test, so the
// checks that follow it still run.
struct EngineTestScene {
    TestEngine t;
    automation::Driver driver{t.engine()};
    EngineTestScene() {
        std::string error;
        if (!t->scenes().loadNow(t.engine(), "Engine Test Scene", &error))
            ADD_FAILURE() << error;
        t.step(1);
    }
    json value(const std::string& path) { return driver.value(path); }
};

TEST(EngineTestScene, ThePlayButtonRunsItsBindingsInOrder) {
    EngineTestScene s;
    EXPECT_EQ(s.value("#Text.text"), "Presses: 0");
    EXPECT_EQ(s.value("Spinner.speed"), 45);
    ASSERT_TRUE(s.driver.click("#Play Button")["ok"].get<bool>());
    EXPECT_EQ(s.value("Clicker.count"), 1);
    EXPECT_EQ(s.value("#Text.text"), "Presses: 1");
    EXPECT_EQ(s.value("#Hat (1).sprite"), "outfits/hat_2");
    EXPECT_EQ(s.value("#Sparkle.playing"), true);
    EXPECT_EQ(s.value("Spinner.speed"), 180) << "the second binding passes its argument";
    s.driver.click("#Play Button");
    s.driver.click("#Play Button");
    EXPECT_EQ(s.value("#Text.text"), "Presses: 3");
    // One press gave hat_2 and three give hat_1, so a plain two-way toggle, which would be back at
    // hat_2 here, fails this check.
    EXPECT_EQ(s.value("#Hat (1).sprite"), "outfits/hat_1");
}

TEST(EngineTestScene, TheChefFollowsThePointerWhileHeld) {
    EngineTestScene s;
    const json start = s.value("#Chef.position");
    const float dx = 2.5f, dy = 0.5f;
    // The drag starts from the chef's position as read from the scene, so moving the chef in the
    // content does not break the test.
    const json from = {start[0].get<float>(), start[1].get<float>()};
    const json to = {start[0].get<float>() + dx, start[1].get<float>() + dy};
    // The final false leaves the pointer down after ten steps: the held state is checked first,
    // and the release comes from the separate "up" below.
    s.driver.drag(from, to, 10, false);
    EXPECT_EQ(s.value("Dragger.held"), true);
    EXPECT_NEAR(s.value("#Chef.position")[0].get<float>(), to[0].get<float>(), 0.02);
    EXPECT_NEAR(s.value("#Chef.position")[1].get<float>(), to[1].get<float>(), 0.02);
    s.driver.pointer("up");
    EXPECT_EQ(s.value("Dragger.held"), false);
    EXPECT_EQ(s.value("Dragger.drops"), 1);
    EXPECT_FLOAT_EQ(s.value("#Chef.scale")[0].get<float>(), 1) << "put down at its own size";
}

TEST(EngineTestScene, TappingTheKitchenStampsLiveCopiesOfTheStar) {
    EngineTestScene s;
    // The taps land at two different points, so the position checks below can tell that the first
    // child belongs to the first tap.
    s.driver.tap(json::array({0.5, 0.5}));
    s.driver.tap(json::array({-1.5, 1.0}));
    EXPECT_EQ(s.value("Stamper.stamped"), 2);
    GameObject* stamps = s.t->world().findByName("Stamps");
    ASSERT_EQ(stamps->children().size(), 2u);
    GameObject* first = stamps->children()[0];
    EXPECT_EQ(first->name, "Star Stamp");
    EXPECT_FALSE(first->isTemplate);
    EXPECT_TRUE(first->activeInHierarchy());
    EXPECT_NEAR(first->position().x, 0.5, 0.02);
    EXPECT_NEAR(first->position().y, 0.5, 0.02);
    ASSERT_NE(first->get<ParticleSystem>(), nullptr);
    EXPECT_TRUE(first->get<ParticleSystem>()->isPlaying()) << "played on start, where it was put";
    ASSERT_FALSE(first->get<ParticleSystem>()->particles().empty());
    // The tolerance is much wider than the 0.02 used for the object itself, because particles may
    // lie some way off their emitter.
    EXPECT_NEAR(first->get<ParticleSystem>()->particles().front().pos.x, 0.5, 0.6);
    const float turned = first->localRotation;
    s.t.step(10);
    EXPECT_GT(first->localRotation, turned) << "the copy's spinner runs";

    ASSERT_TRUE(s.driver.click("#Replay Button")["ok"].get<bool>());
    s.t.step(1);
    EXPECT_TRUE(stamps->children().empty());
    EXPECT_EQ(s.value("Spinner.spinning"), false);
    // The template itself never moved or woke.
    GameObject* star = nullptr;
    // The template has to be looked for among the roots, since findByName skips templates.
    for (GameObject* r : s.t->world().roots())
        if (r->name == "Star Stamp")
            star = r;
    ASSERT_NE(star, nullptr);
    EXPECT_TRUE(star->isTemplate);
    // The copy had turned by this point, so a rotation of 0 shows that the template's own spinner
    // did not run.
    EXPECT_FLOAT_EQ(star->localRotation, 0);
}

}  // namespace

TEST(EngineTestScene, TheCartToursItsStopsAsOneLoopingSequence) {
    EngineTestScene s;
    const json stops = s.value("Tour.stops");
    ASSERT_EQ(stops.size(), 3u);
    const float leg = s.value("Tour.legSeconds").get<float>();
    const float pause = s.value("Tour.pauseSeconds").get<float>();
    // Frames until the cart stands at x, at most `most`.
    auto framesTo = [&s](float x, int most) {
        // The position is checked before each step, so a cart already at x gives 0, and the result
        // is the number of frames stepped. A cart that never arrives gives `most`.
        for (int n = 0; n < most; ++n, s.t.step(1))
            if (std::abs(s.value("#Cart.position")[0].get<float>() - x) < 1e-4f)
                return n;
        return most;
    };
    // Each stop in turn, a leg's time after leaving the last one (the
    // squash and the pause in between).
    for (int lap = 0; lap < 2; ++lap)
        for (std::size_t i = 0; i < stops.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "lap " << lap << ", stop " << i);
            const int n = framesTo(stops[i][0].get<float>(), 400);
            const int legFrames = static_cast<int>(leg * 60);
            EXPECT_GE(n, legFrames - 2);
            // The upper bound adds the pause and half a second to the leg: a pause of 0.5 s, for
            // example, would allow 60 extra frames.
            EXPECT_LE(n, legFrames + static_cast<int>((pause + 0.5f) * 60));
            // These frames are not part of the next count, which starts again from 0 once the
            // pause has been stepped through.
            s.t.step(static_cast<int>(pause * 60));  // stands there
            EXPECT_NEAR(s.value("#Cart.position")[0].get<float>(), stops[i][0].get<float>(), 1e-4);
        }
    s.t.step(30);  // the last squash ends the lap
    EXPECT_EQ(s.value("Tour.laps"), 2);
}
