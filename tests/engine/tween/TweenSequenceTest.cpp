// Sequences, parallel groups and `then` chains: order, timing carried from
// one step to the next, long frames, and what ends a group early.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/Tween.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using testing_support::TestEngine;

namespace tween_sequence_test {

using Order = std::vector<std::string>;

/// A completion that writes its name into the order.
std::function<void()> mark(Order& order, std::string name) {
    return [&order, name] { order.push_back(name); };
}

}  // namespace tween_sequence_test

using namespace tween_sequence_test;

TEST(TweenSequence, ThenAddsStepsThatStartFromWhereThePreviousOneEnded) {
    TestEngine t;
    GameObject& o = t->world().create("Chain");
    Order order;
    auto chain = tween::moveLocal(o, {1, 0, 0}, 0.1f)
                     .ease(Ease::Linear)
                     .then(mark(order, "first"))
                     .then(mark(order, "also first"))
                     .then(tween::moveLocal(o, {2, 0, 0}, 0.1f).ease(Ease::Linear))
                     .then(mark(order, "second"));
    t.step(5);
    EXPECT_TRUE(order.empty());
    t.step(2);
    EXPECT_EQ(order, (Order{"first", "also first"}));
    // The second move began at x = 1 (not where the object was when it was
    // made) and had the 1/60 s the first move left over.
    EXPECT_NEAR(o.localPosition.x, 1 + (7 / 60.0f - 0.1f) / 0.1f, 1e-3);
    EXPECT_TRUE(chain.active());
    t.step(6);
    EXPECT_FLOAT_EQ(o.localPosition.x, 2);
    EXPECT_EQ(order, (Order{"first", "also first", "second"}));
    EXPECT_FALSE(chain.active());
    EXPECT_EQ(t->tweens().size(), 0u);
}

TEST(TweenSequence, ALongFramePlaysEverySkippedStepToItsEndInOrder) {
    TestEngine t;
    GameObject& a = t->world().create("A");
    GameObject& b = t->world().create("B");
    Order order;
    tween::sequence({
                        tween::moveLocal(a, {1, 0, 0}, 0.1f).then(mark(order, "a moved")),
                        tween::wait(0.2f),
                        tween::call(mark(order, "called")),
                        tween::parallel({tween::scale(a, 2, 0.1f).then(mark(order, "a scaled")),
                                         tween::moveLocal(b, {0, 3, 0}, 0.3f)})
                            .then(mark(order, "together")),
                    })
        .then(mark(order, "sequence"))
        .then(tween::moveLocal(b, {0, 5, 0}, 1.0f).ease(Ease::Linear));
    t->time().timeScale = 60;  // one frame is one second of game time
    t.step(1);
    EXPECT_EQ(order, (Order{"a moved", "called", "a scaled", "together", "sequence"}));
    EXPECT_FLOAT_EQ(a.localPosition.x, 1);
    EXPECT_FLOAT_EQ(a.localScale.x, 2);
    // 0.1 + 0.2 + 0.3 s went on the steps; the last move had the other 0.4 s.
    EXPECT_NEAR(b.localPosition.y, 3 + 2 * 0.4f, 1e-3);
}

TEST(TweenSequence, AParallelGroupEndsWithItsLongestStep) {
    TestEngine t;
    GameObject& o = t->world().create("Both");
    Order order;
    tween::parallel({tween::moveLocal(o, {1, 0, 0}, 0.1f).then(mark(order, "short")),
                     tween::fadeSprite(o, 0, 0.5f).then(mark(order, "long"))})
        .then(mark(order, "group"))
        .then(mark(order, "after"));
    t.step(7);
    EXPECT_EQ(order, (Order{"short"}));
    t.step(22);
    EXPECT_EQ(order, (Order{"short"}));
    t.step(2);
    EXPECT_EQ(order, (Order{"short", "long", "group", "after"}));
}

TEST(TweenSequence, AGoneObjectDropsTheRestOfItsGroupWithoutCompletions) {
    // Which object goes: the one moving now, one a later step moves, or the
    // owner of a wait.
    for (const char* gone : {"Now", "Later", "Owner"}) {
        SCOPED_TRACE(gone);
        TestEngine t;
        GameObject& now = t->world().create("Now");
        GameObject& later = t->world().create("Later");
        GameObject& owner = t->world().create("Owner");
        Order order;
        auto seq = tween::sequence({tween::moveLocal(now, {1, 0, 0}, 0.5f).then(mark(order, "now")),
                                    tween::wait(owner, 0.1f).then(mark(order, "waited")),
                                    tween::moveLocal(later, {1, 0, 0}, 0.1f),
                                    tween::call(mark(order, "called"))})
                       .then(mark(order, "done"));
        t.step(10);
        t->world().destroy(t->world().findByName(gone));
        t.step(120);
        EXPECT_EQ(order, Order{});
        EXPECT_FALSE(seq.active());
        EXPECT_EQ(t->tweens().size(), 0u);
        if (std::string(gone) != "Later") {  // a gone object is freed: nothing to read
            EXPECT_FLOAT_EQ(later.localPosition.x, 0);
        }
    }
}

TEST(TweenSequence, KillingTheGroupInAStepsCompletionStopsTheRest) {
    TestEngine t;
    GameObject& o = t->world().create("Stopper");
    Order order;
    TweenHandle seq;
    seq = tween::sequence({tween::call([&] {
                               order.push_back("stop");
                               seq.kill();
                           }),
                           tween::moveLocal(o, {1, 0, 0}, 0.1f)})
              .then(mark(order, "never"));
    t.step(30);
    EXPECT_EQ(order, (Order{"stop"}));
    EXPECT_FLOAT_EQ(o.localPosition.x, 0);
}

TEST(TweenSequence, AGroupLoopsDelaysAndRunsOnRealTime) {
    TestEngine t;
    GameObject& o = t->world().create("Bob");
    int ups = 0, ends = 0;
    tween::sequence({tween::moveLocal(o, {0, 1, 0}, 0.25f).then([&] { ++ups; }),
                     tween::moveLocal(o, {0, 0, 0}, 0.25f)})
        .delay(0.5f)
        .loop(2)
        .realTime()
        .then([&] { ++ends; });
    t->time().timeScale = 0;  // real time goes on regardless
    t.step(30);
    EXPECT_EQ(ups, 0);
    EXPECT_NEAR(o.localPosition.y, 0, 1e-4);
    t.step(16);
    EXPECT_EQ(ups, 1);
    t.step(60);  // the two other plays, nearly
    EXPECT_EQ(ups, 3);
    EXPECT_EQ(ends, 0);
    t.step(15);
    EXPECT_EQ(ends, 1);
    EXPECT_NEAR(o.localPosition.y, 0, 1e-5);
}

TEST(TweenSequence, WaitsAndCallsOwnedByNoObjectEndWithTheirScene) {
    TestEngine t;
    t.loadScene({{"name", "Here"}, {"objects", {{{"name", "Thing"}}}}});
    bool called = false;
    tween::wait(0.5f).then([&] { called = true; });
    t.loadScene({{"name", "There"}, {"objects", {{{"name", "Other"}}}}});
    t.step(60);
    EXPECT_FALSE(called);
    tween::wait(0.1f).then([&] { called = true; });
    t.step(7);
    EXPECT_TRUE(called) << "a wait started in the new scene plays there";
}
