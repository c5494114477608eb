// Scene objects: activity through the hierarchy, world transforms, queued
// destruction and weak references.
#include <gtest/gtest.h>

#include "engine/physics/Collider2D.h"
#include "engine/scene/World.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using testing_support::TestEngine;

// Builds small object trees in a fresh TestEngine and checks what a child takes from its parents:
// the active state, the world transform, and destruction. The transform tests set local values and
// read world ones back, then write world values so the inverse path runs too. The Bounds tests
// check rectangles by themselves and then as a collider derives them from its object's transform.
TEST(Hierarchy, ActiveOnlyWhenEveryParentIs) {
    TestEngine t;
    GameObject& root = t->world().create("Root");
    GameObject& mid = t->world().create("Mid", &root);
    GameObject& leaf = t->world().create("Leaf", &mid);
    EXPECT_TRUE(leaf.activeInHierarchy());
    mid.setActive(false);
    EXPECT_FALSE(leaf.activeInHierarchy());
    EXPECT_TRUE(leaf.activeSelf());
    // The order matters: with root off before mid comes back on, root is the one remaining reason
    // for leaf to be inactive, and leaf's own flag has stayed true throughout.
    root.setActive(false);
    mid.setActive(true);
    EXPECT_FALSE(leaf.activeInHierarchy()) << "root still off";
    root.setActive(true);
    EXPECT_TRUE(leaf.activeInHierarchy());
}

TEST(Hierarchy, WorldTransformsComposeAndInvert) {
    TestEngine t;
    GameObject& root = t->world().create("Root");
    root.localPosition = {2, 1, 0};
    root.localRotation = 90;
    root.localScale = {2, 2, 1};
    GameObject& child = t->world().create("Child", &root);
    child.localPosition = {1, 0, 0};
    // Scale first, then turn, then move: local (1, 0) doubles to (2, 0), a quarter turn makes it
    // (0, 2), and the root's (2, 1) brings it to (2, 3).
    EXPECT_NEAR(child.position().x, 2, 1e-5);
    EXPECT_NEAR(child.position().y, 3, 1e-5);
    EXPECT_NEAR(child.rotation(), 90, 1e-4);
    // Setting a world position has to undo the parent's transform: (0, 0) less (2, 1) is (-2, -1),
    // turned back a quarter is (-1, 2), halved gives a local (-0.5, 1).
    child.setPosition({0, 0, 0});
    EXPECT_NEAR(child.position().x, 0, 1e-5);
    EXPECT_NEAR(child.position().y, 0, 1e-5);
    child.setRotation(-30);
    EXPECT_NEAR(child.rotation(), 330, 1e-4) << "rotations read in [0, 360)";
}

TEST(Hierarchy, ReparentingKeepsTheWorldPosition) {
    TestEngine t;
    GameObject& a = t->world().create("A");
    a.localPosition = {5, 5, 0};
    GameObject& item = t->world().create("Item");
    item.localPosition = {1, 1, 0};
    item.setParent(&a);
    EXPECT_NEAR(item.position().x, 1, 1e-5);
    // The parent is neither turned nor scaled, so the new local x is just 1 - 5 = -4.
    EXPECT_NEAR(item.localPosition.x, -4, 1e-5);
    EXPECT_EQ(t->world().findByPath("A/Item"), &item);
}

TEST(Hierarchy, DestructionIsQueuedAndReferencesGoDark) {
    TestEngine t;
    GameObject& parent = t->world().create("Parent");
    GameObject& child = t->world().create("Child", &parent);
    ObjRef pref(&parent), cref(&child);
    t->world().destroy(&parent);
    EXPECT_FALSE(pref) << "a destroyed object no longer resolves";
    EXPECT_FALSE(cref) << "children go with their parent";
    // Checked before the flush: name lookup must skip an object as soon as it is queued, not once
    // it is removed.
    EXPECT_EQ(t->world().findByName("Child"), nullptr);
    t->world().flushDestroyed();
    EXPECT_FALSE(pref);
    GameObject& again = t->world().create("Parent");
    EXPECT_NE(again.id(), pref.id()) << "ids are never reused";
}

struct RectCase {
    const char* what;
    Rect a, b;
    bool overlap;
};

// Rectangles are written as min x, min y, max x, max y. Each pair is asked both ways round, so a
// test that only compares one side's edges fails.
TEST(Bounds, OverlapCountsTouchingEdges) {
    const RectCase cases[] = {
        {"apart", {0, 0, 1, 1}, {2, 0, 3, 1}, false},
        {"touching edge", {0, 0, 1, 1}, {1, 0, 2, 1}, true},
        {"touching corner", {0, 0, 1, 1}, {1, 1, 2, 2}, true},
        {"inside", {0, 0, 4, 4}, {1, 1, 2, 2}, true},
        {"just apart", {0, 0, 1, 1}, {1.001f, 0, 2, 1}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.a.overlaps(c.b), c.overlap) << c.what;
        EXPECT_EQ(c.b.overlaps(c.a), c.overlap) << c.what << " (reversed)";
    }
}

TEST(Bounds, ContainmentIncludesEdgesAndFollowsTheTransform) {
    TestEngine t;
    GameObject& o = t->world().create("Box");
    o.localPosition = {3, 2, 0};
    o.localScale = {2, 1, 1};
    auto& c = o.add<Collider2D>();
    c.size = {1, 1};
    const Rect b = c.bounds();
    EXPECT_EQ(b, (Rect{2, 1.5f, 4, 2.5f}));
    EXPECT_TRUE(b.contains(Vec2{4, 2.5f})) << "corner counts";
    EXPECT_FALSE(b.contains(Vec2{4.01f, 2}));
    o.localRotation = 90;
    // No step runs in between, so bounds must read the transform as it is now. The 2 by 1 box
    // becomes 1 wide and 2 high, while b keeps the earlier result.
    const Rect turned = c.bounds();
    EXPECT_NEAR(turned.width(), 1, 1e-5);
    EXPECT_NEAR(turned.height(), 2, 1e-5);
}
