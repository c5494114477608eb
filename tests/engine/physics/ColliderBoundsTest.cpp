// Collider bounds and hit tests: world rectangles through scaled and turned
// parents, point containment with edges inside, and bounds overlap where
// touching edges count.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

// Places colliders in a bare World, with no engine and no stepping, and compares what they report
// with rectangles and points worked out by hand. Bounds and hit tests are computed from the
// transforms as they stand when asked. This helper compares the four edges with a small tolerance,
// since turned shapes go through sines and cosines. The other tests check that the hit test
// follows the true shape where it differs from its bounds, and that overlap gives the same answer
// from either side.
void expectRect(const Rect& r, const Rect& want) {
    EXPECT_NEAR(r.minX, want.minX, 1e-4f);
    EXPECT_NEAR(r.minY, want.minY, 1e-4f);
    EXPECT_NEAR(r.maxX, want.maxX, 1e-4f);
    EXPECT_NEAR(r.maxY, want.maxY, 1e-4f);
}

}  // namespace

TEST(ColliderBounds, FollowPositionOffsetScaleAndRotation) {
    // One setup per row: a parent transform, a child position and a collider. Boxes are described
    // by size and circles by radius; the one that does not apply is left at zero.
    struct Case {
        const char* what;
        Vec3 parentPos;
        float parentRot;
        Vec3 parentScale;
        Vec3 childPos;
        Collider2D::Shape shape;
        Vec2 size;
        float radius;
        Vec2 offset;
        Rect want;
    };
    const auto Box = Collider2D::Shape::Box;
    const auto Circle = Collider2D::Shape::Circle;
    // Turned a quarter, the child at (2, 0) moves to (0, 2) and its 2 by 1 box stands upright: x
    // from -0.5 to 0.5, y from 1 to 3. On the stretched parent a circle stays round and takes the
    // larger scale: radius 0.5 times 2 is 1, and the offset 0.5 becomes 1, so x runs from 0 to 2.
    // Under the mirrored parent the centre goes to -1, and min must still be less than max.
    const std::vector<Case> cases = {
        {"plain box", {}, 0, {1, 1, 1}, {1, 2, 0}, Box, {2, 1}, 0, {}, {0, 1.5f, 2, 2.5f}},
        {"offset box", {}, 0, {1, 1, 1}, {1, 2, 0}, Box, {2, 1}, 0, {1, 0}, {1, 1.5f, 3, 2.5f}},
        {"scaled parent", {}, 0, {2, 3, 1}, {1, 1, 0}, Box, {1, 1}, 0, {}, {1, 1.5f, 3, 4.5f}},
        {"parent turned a quarter",
         {},
         90,
         {1, 1, 1},
         {2, 0, 0},
         Box,
         {2, 1},
         0,
         {},
         {-0.5f, 1, 0.5f, 3}},
        {"turned 45 degrees",
         {},
         45,
         {1, 1, 1},
         {},
         Box,
         {2, 2},
         0,
         {},
         {-1.41421f, -1.41421f, 1.41421f, 1.41421f}},
        {"circle", {}, 0, {1, 1, 1}, {1, 1, 0}, Circle, {}, 0.5f, {}, {0.5f, 0.5f, 1.5f, 1.5f}},
        {"circle on stretched parent",
         {},
         0,
         {2, 0.5f, 1},
         {},
         Circle,
         {},
         0.5f,
         {0.5f, 0},
         {0, -1, 2, 1}},
        {"mirrored parent",
         {},
         0,
         {-1, 1, 1},
         {1, 0, 0},
         Box,
         {1, 1},
         0,
         {},
         {-1.5f, -0.5f, -0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world for each row, so no object is left over from the row before.
        World w;
        GameObject& parent = w.create("Parent");
        parent.localPosition = c.parentPos;
        parent.localRotation = c.parentRot;
        parent.localScale = c.parentScale;
        GameObject& child = w.create("Child", &parent);
        child.localPosition = c.childPos;
        auto& col = child.add<Collider2D>();
        col.shape = c.shape;
        col.size = c.size;
        col.radius = c.radius;
        col.offset = c.offset;
        // Nothing is stepped or refreshed between setting the fields and this read, so cached
        // bounds would fail here.
        expectRect(col.bounds(), c.want);
    }
}

TEST(ColliderBounds, PointContainmentCountsEdgesAndFollowsTurns) {
    World w;
    GameObject& box = w.create("Box");
    box.localRotation = 45;
    auto& col = box.add<Collider2D>();
    col.size = {2, 2};
    GameObject& ball = w.create("Ball");
    ball.localPosition = {5, 0, 0};
    auto& circle = ball.add<Collider2D>();
    circle.shape = Collider2D::Shape::Circle;
    circle.radius = 1;
    struct Case {
        const Collider2D* collider;
        Vec2 point;
        bool inside;
    };
    // The turned box is a diamond whose points lie about 1.414 from its centre. A point is inside
    // while |x| + |y| stays within that: (0.9, 0.9) adds up to 1.8 and misses. For the ball
    // centred on (5, 0), (5.7, 0.7) is 0.99 away and inside, and (5.8, 0.8) is 1.13 away and
    // outside.
    const std::vector<Case> cases = {
        {&col, {0, 0}, true},
        {&col, {1.41f, 0}, true},          // the turned box's corner points along x
        {&col, {0.9f, 0.9f}, false},       // inside the bounds, outside the turned box
        {&col, {0.7071f, 0.7071f}, true},  // on an edge
        {&circle, {6, 0}, true},           // on the rim
        {&circle, {5.7f, 0.7f}, true},
        {&circle, {5.8f, 0.8f}, false},  // inside the bounds' corner
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.point.x << ", " << c.point.y);
        EXPECT_EQ(c.collider->overlapPoint(c.point), c.inside);
    }
    box.localScale = {0, 1, 1};  // squashed flat during a tween
    // With zero width the transform cannot be inverted to bring the point into the box's own
    // space. The answer must be a plain miss, even at the centre.
    EXPECT_FALSE(col.overlapPoint({0, 0}));
}

TEST(ColliderBounds, OverlapCountsTouchingEdges) {
    struct Case {
        const char* what;
        Vec3 otherPos;
        bool overlaps;
    };
    // Two unit boxes; the first at the origin.
    const std::vector<Case> cases = {
        {"same place", {0, 0, 0}, true},         {"half over", {0.5f, 0.25f, 0}, true},
        {"edge to edge", {1, 0, 0}, true},       {"corner to corner", {1, 1, 0}, true},
        {"a hair apart", {1.001f, 0, 0}, false}, {"far away", {0, 5, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World w;
        GameObject& a = w.create("A");
        // No size is set, so the table relies on a new collider being a 1 by 1 box. The first then
        // ends at x = 0.5: a box at 1 starts right there and touches, and one at 1.001 starts at
        // 0.501 and does not.
        auto& ca = a.add<Collider2D>();
        GameObject& b = w.create("B");
        b.localPosition = c.otherPos;
        auto& cb = b.add<Collider2D>();
        // Three ways of asking, one answer: each collider about the other, and their two
        // rectangles directly.
        EXPECT_EQ(ca.overlapsBounds(cb), c.overlaps);
        EXPECT_EQ(cb.overlapsBounds(ca), c.overlaps);
        EXPECT_EQ(ca.bounds().overlaps(cb.bounds()), c.overlaps);
    }
}
