// 2D collider: a box or circle relative to its object; world bounds for hit
// tests and overlap, and a fixture when the scene simulates physics.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Collider2D : public Component {
  public:
    enum class Shape { Box, Circle };
    Shape shape = Shape::Box;
    Vec2 size{1, 1};  ///< box size in local units
    float radius = 0.5f;
    Vec2 offset;
    bool enabled = true;
    bool isTrigger = false;
    float friction = 0.4f, bounciness = 0;

    /// Axis-aligned world rectangle around the shape (of a turned box: around
    /// its turned corners; of a circle on a stretched object: around the
    /// circle of the larger scale).
    Rect bounds() const;
    /// The two world rectangles overlap. Touching edges count as overlapping,
    /// so an item dropped exactly edge to edge on its slot is accepted.
    bool overlapsBounds(const Collider2D& other) const;
    /// True when the world point lies inside the shape (edges included).
    bool overlapPoint(Vec2 world) const;
};

/// A 3D box collider: only an enabled switch and pointer hit testing (its
/// front face, seen through the orthographic camera).
class BoxCollider3D : public Component {
  public:
    Vec3 size{1, 1, 1};
    Vec3 center;
    bool enabled = true;
    Rect bounds() const;
};

}  // namespace engine
