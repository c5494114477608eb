// The frame loop's contracts: pass order, start before the first update,
// routines and tweens in game and real time, and what a scene load ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tween.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

// Drives the engine frame by frame with small probe behaviours and checks when callbacks, routines
// and tweens run and what ends them. OrderProbe writes its passes into this shared list, while
// Waiter and Leaver count resumed waits in static members. These outlive the scenes, so a test
// resets what it reads before loading. The probes are registered by class name, and sceneWith
// builds a scene with one object, "Probe", carrying the chosen class. Timing checks rest on a step
// of 1/60 s.
std::vector<std::string> gEvents;

class OrderProbe : public Behaviour {
  public:
    int frames = 0;
    static void bind(Binder<OrderProbe>&) {}
    void awake() override { gEvents.push_back("awake"); }
    void start() override { gEvents.push_back("start"); }
    void update() override {
        gEvents.push_back("update");
        // The old value of frames is compared, so only the first update starts the routine and the
        // tween. The second frame therefore logs just what was left over from the first.
        if (frames++ == 0) {
            startRoutine(waitFrame());
            tween::delayCall(object(), 0, [] { gEvents.push_back("tween"); });
        }
    }
    void onOverlay() override { gEvents.push_back("overlay"); }
    Routine waitFrame() {
        // Even a wait of zero suspends the routine until the next frame's routine pass.
        co_await wait(0);
        gEvents.push_back("routine");
    }
};

// Both routines wait the same 0.5 s and differ only in the clock they use, so a difference between
// the counters comes from the time scale alone.
class Waiter : public Behaviour {
  public:
    static inline int gameWaits = 0, realWaits = 0;
    static void bind(Binder<Waiter>&) {}
    void start() override {
        startRoutine(game());
        startRoutine(real());
    }
    Routine game() {
        co_await wait(0.5f);
        ++gameWaits;
    }
    Routine real() {
        co_await waitRealtime(0.5f);
        ++realWaits;
    }
};

/// Waits, counts, and (when told) removes itself from its object between waits.
class Leaver : public Behaviour {
  public:
    static inline int resumes = 0;
    bool removeItself = false;
    static void bind(Binder<Leaver>&) {}
    void start() override { startRoutine(run()); }
    Routine run() {
        co_await wait(0.1f);
        ++resumes;
        if (removeItself) {
            // The coroutine goes on running after the removal until its next co_await, so its
            // frame must stay alive until then even though its behaviour has been removed.
            object().removeComponent(this);
            co_await wait(0.1f);
            ++resumes;  // never reached: the behaviour is gone
        }
    }
};

void registerProbes() {
    static bool done = false;
    if (done)
        return;
    done = true;
    BehaviourRegistry::instance().add<OrderProbe>("OrderProbe");
    BehaviourRegistry::instance().add<Waiter>("Waiter");
    BehaviourRegistry::instance().add<Leaver>("Leaver");
}

// The extra braces around the probe and its behaviour matter: they make "objects" and "behaviours"
// arrays of one object each instead of plain objects.
nlohmann::json sceneWith(const std::string& name, const std::string& cls) {
    return {{"name", name}, {"objects", {{{"name", "Probe"}, {"behaviours", {{{"class", cls}}}}}}}};
}

}  // namespace

TEST(FrameLoop, PassesRunInTheDocumentedOrder) {
    registerProbes();
    TestEngine t;
    gEvents.clear();
    t.loadScene(sceneWith("Order", "OrderProbe"));
    // awake has already run when the load returns, before any frame; start waits for the first
    // step.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"awake"}));
    t.step();
    // The routine started in update resumes next frame; the zero-length tween
    // completes in this frame's tween pass, after the routines.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"awake", "start", "update", "tween", "overlay"}));
    gEvents.clear();
    t.step();
    EXPECT_EQ(gEvents, (std::vector<std::string>{"update", "routine", "overlay"}));
}

TEST(FrameLoop, TimeScaleZeroHoldsGameWaitsButNotRealOnes) {
    registerProbes();
    TestEngine t;
    Waiter::gameWaits = Waiter::realWaits = 0;
    t.loadScene(sceneWith("Waits", "Waiter"));
    t->time().timeScale = 0;
    // Sixty frames are one second of real time, twice what the real wait needs, while game time
    // does not move at all.
    t.step(60);
    EXPECT_EQ(Waiter::gameWaits, 0);
    EXPECT_EQ(Waiter::realWaits, 1);
    t->time().timeScale = 1;
    // The frames at time scale zero count for nothing, so the game wait needs its full 30 frames:
    // 29 leave it pending and one more ends it.
    t.step(29);
    EXPECT_EQ(Waiter::gameWaits, 0) << "0.5 s is 30 frames of 1/60 s";
    t.step(1);
    EXPECT_EQ(Waiter::gameWaits, 1);
}

TEST(FrameLoop, TweensStandStillAtTimeScaleZeroAndLandOnTheirEnd) {
    TestEngine t;
    GameObject& o = t->world().create("Mover");
    bool done = false;
    tween::move(o, {4, 0, 0}, 0.5f).ease(Ease::Linear).then([&] { done = true; });
    t->time().timeScale = 0;
    t.step(10);
    EXPECT_FLOAT_EQ(o.position().x, 0);
    t->time().timeScale = 1;
    t.step(15);
    // Fifteen frames are 0.25 s, half of the tween, and with linear easing that is half of 4.
    EXPECT_NEAR(o.position().x, 2, 1e-3);
    t.step(15);
    EXPECT_TRUE(done);
    // The end is compared more strictly than the midpoint, because a finished tween must sit on
    // its target and not merely near it.
    EXPECT_FLOAT_EQ(o.position().x, 4);
}

TEST(FrameLoop, ALongFrameStillRunsEveryCompletionOfAChain) {
    TestEngine t;
    GameObject& o = t->world().create("Chain");
    std::vector<int> order;
    tween::moveLocal(o, {1, 0, 0}, 0.1f).then([&] {
        order.push_back(1);
        tween::moveLocal(o, {2, 0, 0}, 0.1f).then([&] { order.push_back(2); });
    });
    // At 30 times 1/60 s, each frame overshoots a 0.1 s tween by 0.4 s. The leftover is not handed
    // to the tween started in the callback, so the chain completes one link per frame.
    t->time().timeScale = 30;  // one frame is half a second of game time
    t.step(1);
    EXPECT_EQ(order, (std::vector<int>{1}));
    t.step(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_FLOAT_EQ(o.localPosition.x, 2);
}

TEST(FrameLoop, RoutinesAndTweensNeverRunAfterTheirSceneIsGone) {
    registerProbes();
    TestEngine t;
    Waiter::gameWaits = Waiter::realWaits = 0;
    t.loadScene(sceneWith("First", "Waiter"));
    // Without this frame the routines would not have started, and the load would have nothing to
    // end.
    t.step(1);  // routines started
    bool completed = false;
    tween::delayCall(*t->world().findByName("Probe"), 0.2f, [&] { completed = true; });
    t.loadScene(sceneWith("Second", "OrderProbe"));
    // Both scenes name their object Probe, so the component check is what tells the new one from
    // the old.
    EXPECT_EQ(t->world().findByName("Probe")->get<OrderProbe>() != nullptr, true);
    // Two seconds are far more than the 0.5 s waits and the 0.2 s call need, so anything that
    // survived the load would have fired by now.
    t.step(120);
    EXPECT_EQ(Waiter::gameWaits, 0);
    EXPECT_EQ(Waiter::realWaits, 0);
    EXPECT_FALSE(completed);
}

TEST(FrameLoop, KeptObjectsSurviveALoadAndKeepTheirTweens) {
    TestEngine t;
    t.loadScene(
        {{"name", "A"}, {"objects", {{{"name", "Music"}, {"keep", true}}, {{"name", "Local"}}}}});
    GameObject* music = t->world().findByName("Music");
    ASSERT_NE(music, nullptr);
    tween::moveLocal(*music, {3, 0, 0}, 0.5f);
    t.loadScene({{"name", "B"}, {"objects", {{{"name", "Other"}}}}});
    EXPECT_EQ(t->world().findByName("Local"), nullptr);
    // The pointer is compared to show that the very same object was kept, not one rebuilt under
    // its name.
    ASSERT_EQ(t->world().findByName("Music"), music);
    // Forty frames are about 0.67 s, enough for the 0.5 s tween begun in the previous scene to
    // finish.
    t.step(40);
    EXPECT_FLOAT_EQ(music->localPosition.x, 3);
    EXPECT_EQ(t->scenes().activeScene(), "B");
}

TEST(FrameLoop, LoadIsAsynchronousAndUnknownScenesChangeNothing) {
    TestEngine t;
    t.loadScene({{"name", "Here"}, {"objects", {{{"name", "Thing"}}}}});
    t->scenes().catalog().add("There", {{"name", "There"}, {"objects", nlohmann::json::array()}});
    // An unknown name is refused at once through the return value, while a known one is accepted
    // here and carried out on the next step.
    EXPECT_FALSE(t->scenes().loadScene("Nowhere"));
    bool named = false;
    for (auto& l : log::kept())
        named = named || l.text.find("Nowhere") != std::string::npos;
    EXPECT_TRUE(named) << "the error names the scene";
    EXPECT_TRUE(t->scenes().loadScene("There"));
    EXPECT_EQ(t->scenes().activeScene(), "Here") << "completes at the frame boundary";
    t.step();
    EXPECT_EQ(t->scenes().activeScene(), "There");
    EXPECT_EQ(t->world().findByName("Thing"), nullptr);
}

TEST(FrameLoop, RoutinesEndWithTheBehaviourThatStartedThem) {
    struct Case {
        const char* name;
        bool removedFromOutside;
        int resumes;
    };
    for (const Case c : {Case{"removed before its wait ends", true, 0},
                         Case{"removes itself between waits", false, 1}}) {
        registerProbes();
        TestEngine t;
        Leaver::resumes = 0;
        t.loadScene(sceneWith("Leaving", "Leaver"));
        GameObject* probe = t->world().findByName("Probe");
        // The flag is set before the first step, so it is in place well before the routine reads
        // it after its 0.1 s wait.
        probe->get<Leaver>()->removeItself = !c.removedFromOutside;
        t.step(1);  // started
        if (c.removedFromOutside)
            probe->removeComponent(probe->get<Leaver>());
        // One second covers both 0.1 s waits. A routine that outlived its behaviour would raise
        // the count to 1 in the first case and 2 in the second.
        t.step(60);
        EXPECT_EQ(Leaver::resumes, c.resumes) << c.name;
        EXPECT_EQ(probe->get<Leaver>(), nullptr) << c.name;
        // The count of running routines must drop to zero as well: an ended routine is taken off
        // the list, not left there suspended.
        EXPECT_EQ(t->routines().size(), 0u) << c.name;
    }
}
