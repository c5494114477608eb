#include "engine/physics/Collider2D.h"

#include "engine/scene/GameObject.h"

namespace engine {

Rect Collider2D::bounds() const {
    const Affine m = object().worldMatrix();
    if (shape == Shape::Circle) {
        const Vec2 c = m.apply(offset);
        const Vec2 s = m.scale();
        const float r = radius * std::max(std::abs(s.x), std::abs(s.y));
        return {c.x - r, c.y - r, c.x + r, c.y + r};
    }
    const float hx = size.x / 2, hy = size.y / 2;
    const Vec2 corners[4] = {
        m.apply({offset.x - hx, offset.y - hy}), m.apply({offset.x + hx, offset.y - hy}),
        m.apply({offset.x + hx, offset.y + hy}), m.apply({offset.x - hx, offset.y + hy})};
    Rect r{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const Vec2& p : corners) {
        r.minX = std::min(r.minX, p.x);
        r.minY = std::min(r.minY, p.y);
        r.maxX = std::max(r.maxX, p.x);
        r.maxY = std::max(r.maxY, p.y);
    }
    return r;
}

bool Collider2D::overlapsBounds(const Collider2D& other) const {
    return bounds().overlaps(other.bounds());
}

bool Collider2D::overlapPoint(Vec2 world) const {
    const Affine m = object().worldMatrix();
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
