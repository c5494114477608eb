// Small value types shared by the whole engine: vectors, colours, rectangles.
#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;

    Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    bool operator==(const Vec3&) const = default;
    Vec2 xy() const { return {x, y}; }
};

inline float distance(Vec3 a, Vec3 b) {
    const Vec3 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

inline Vec3 lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}
inline float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

/// Colour with channels on the 0-to-1 scale. Not clamped: tweens may overshoot.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

inline Color lerp(Color a, Color b, float t) {
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

/// Axis-aligned rectangle in world units. Edges count as inside.
struct Rect {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;

    bool contains(Vec2 p) const { return p.x >= minX && p.x <= maxX && p.y >= minY && p.y <= maxY; }
    bool contains(Vec3 p) const { return contains(p.xy()); }
    /// Touching edges count as overlap.
    bool overlaps(const Rect& o) const {
        return minX <= o.maxX && o.minX <= maxX && minY <= o.maxY && o.minY <= maxY;
    }
    Vec2 center() const { return {(minX + maxX) / 2, (minY + maxY) / 2}; }
    float width() const { return maxX - minX; }
    float height() const { return maxY - minY; }
    bool operator==(const Rect&) const = default;
};

/// 2D affine transform (rotation, scale, translation) as a 2x3 matrix.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // x' = a*x + c*y + tx; y' = b*x + d*y + ty

    static Affine trs(Vec2 t, float degrees, Vec2 s) {
        const float r = degrees * 3.14159265358979f / 180.0f;
        const float cs = std::cos(r), sn = std::sin(r);
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }
    Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine inverse() const {
        const float det = a * d - b * c;
        if (det == 0)
            return {};
        const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    float rotationDegrees() const { return std::atan2(b, a) * 180.0f / 3.14159265358979f; }
    Vec2 scale() const {
        const float sx = std::sqrt(a * a + b * b);
        const float det = a * d - b * c;
        return {sx, sx == 0 ? 0 : det / sx};
    }
};

/// Degrees folded into [0, 360).
inline float normalizeDegrees(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0)
        r += 360.0f;
    if (r >= 360.0f)
        r -= 360.0f;
    return r;
}

/// The axis-aligned world box around a rectangle of `size` centred on
/// `center` in the space that `m` maps to the world (turned, scaled, mirrored).
inline Rect boxAround(const Affine& m, Vec2 center, Vec2 size) {
    const float hx = size.x / 2, hy = size.y / 2;
    const Vec2 corners[4] = {
        m.apply({center.x - hx, center.y - hy}), m.apply({center.x + hx, center.y - hy}),
        m.apply({center.x + hx, center.y + hy}), m.apply({center.x - hx, center.y + hy})};
    Rect r{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const Vec2& c : corners) {
        r.minX = std::min(r.minX, c.x);
        r.minY = std::min(r.minY, c.y);
        r.maxX = std::max(r.maxX, c.x);
        r.maxY = std::max(r.maxY, c.y);
    }
    return r;
}

}  // namespace engine
