/*
 * Answers from the object's current world matrix, with nothing cached: world-aligned rectangles,
 * which overlapsBounds() compares, and a point test against the shape itself. Two turned boxes can
 * therefore overlap by their rectangles without touching.
 */
#include "engine/physics/Collider2D.h"

#include "engine/scene/GameObject.h"

namespace engine {

Rect Collider2D::bounds() const {
    const Affine m = object().worldMatrix();
    if (shape == Shape::Circle) {
        const Vec2 c = m.apply(offset);
        const Vec2 s = m.scale();
        // A mirrored object has a negative scale, hence the absolute values: scales 2 and -3 with
        // radius 0.5 give 1.5.
        const float r = radius * std::max(std::abs(s.x), std::abs(s.y));
        return {c.x - r, c.y - r, c.x + r, c.y + r};
    }
    return boxAround(m, offset, size);
}

bool Collider2D::overlapsBounds(const Collider2D& other) const {
    return bounds().overlaps(other.bounds());
}

bool Collider2D::overlapPoint(Vec2 world) const {
    const Affine m = object().worldMatrix();
    // Without this, inverse() would return the identity and the box test would compare world with
    // local coordinates.
    if (m.a * m.d - m.b * m.c == 0)
        return false;  // scaled flat to nothing: nothing to hit
    if (shape == Shape::Box) {
        // Test in the collider's own frame, so a turned box is hit where it is drawn.
        const Vec2 local = m.inverse().apply(world);
        return std::abs(local.x - offset.x) <= size.x / 2 + 1e-5f &&
               std::abs(local.y - offset.y) <= size.y / 2 + 1e-5f;
    }
    const Rect b = bounds();
    const Vec2 c = b.center();
    const float r = b.width() / 2;
    const float dx = world.x - c.x, dy = world.y - c.y;
    return dx * dx + dy * dy <= r * r + 1e-5f;
}

Rect BoxCollider3D::bounds() const {
    const Affine m = object().worldMatrix();
    const Vec2 c = m.apply(center.xy());
    const Vec2 s = m.scale();
    const float hx = std::abs(size.x * s.x) / 2, hy = std::abs(size.y * s.y) / 2;
    return {c.x - hx, c.y - hy, c.x + hx, c.y + hy};
}

}  // namespace engine
