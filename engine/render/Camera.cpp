#include "engine/render/Camera.h"

namespace engine {

ScreenRect Camera::viewport() const {
    const float sw = static_cast<float>(screenW_), sh = static_cast<float>(screenH_);
    if (sw <= 0 || sh <= 0 || aspect <= 0)
        return {0, 0, sw, sh};
    if (sw / sh > aspect) {
        const float w = sh * aspect;
        return {(sw - w) / 2, 0, w, sh};
    }
    const float h = sw / aspect;
    return {0, (sh - h) / 2, sw, h};
}

Vec2 Camera::worldToScreen(Vec2 world) const {
    const ScreenRect v = viewport();
    const float ppu = v.h / (2 * halfHeight);
    return {v.x + v.w / 2 + (world.x - position.x) * ppu,
            v.y + v.h / 2 - (world.y - position.y) * ppu};
}

Vec3 Camera::screenToWorld(Vec2 screen) const {
    const ScreenRect v = viewport();
    const float ppu = v.h / (2 * halfHeight);
    if (ppu <= 0)
        return {position.x, position.y, 0};
    return {position.x + (screen.x - (v.x + v.w / 2)) / ppu,
            position.y - (screen.y - (v.y + v.h / 2)) / ppu, 0};
}

Rect Camera::visibleWorld() const {
    const float hw = halfHeight * aspect;
    return {position.x - hw, position.y - halfHeight, position.x + hw, position.y + halfHeight};
}

}  // namespace engine
