/*
 * Converts between world units, y up, and screen pixels, y down, around the camera's position.
 * safeArea fits the aspect into the screen, pixelsPerUnit takes its scale from that area's height,
 * and the point conversions build on that scale, so a new screen size takes effect at once.
 */
#include "engine/render/Camera.h"

namespace engine {

ScreenRect Camera::viewport() const {
    return {0, 0, static_cast<float>(screenW_), static_cast<float>(screenH_)};
}

ScreenRect Camera::safeArea() const {
    const float sw = static_cast<float>(screenW_), sh = static_cast<float>(screenH_);
    if (sw <= 0 || sh <= 0 || aspect <= 0)
        return {0, 0, sw, sh};
    // On 1280 x 720 the ratio 1.778 is above 1.7708, so the height decides: the width is 1275 and
    // x is 2.5.
    if (sw / sh > aspect) {
        const float w = sh * aspect;
        return {(sw - w) / 2, 0, w, sh};
    }
    const float h = sw / aspect;
    return {0, (sh - h) / 2, sw, h};
}

float Camera::pixelsPerUnit() const {
    return halfHeight > 0 ? safeArea().h / (2 * halfHeight) : 0;
}

Vec2 Camera::worldToScreen(Vec2 world) const {
    const float ppu = pixelsPerUnit();
    return {screenW_ / 2.0f + (world.x - position.x) * ppu,
            screenH_ / 2.0f - (world.y - position.y) * ppu};
}

Vec3 Camera::screenToWorld(Vec2 screen) const {
    const float ppu = pixelsPerUnit();
    // Without a scale there is nothing to divide by, so every point maps to the camera's centre.
    if (ppu <= 0)
        return {position.x, position.y, 0};
    return {position.x + (screen.x - screenW_ / 2.0f) / ppu,
            position.y - (screen.y - screenH_ / 2.0f) / ppu, 0};
}

Rect Camera::visibleWorld() const {
    const float ppu = pixelsPerUnit();
    if (ppu <= 0)
        return safeWorld();
    const float hw = screenW_ / 2.0f / ppu, hh = screenH_ / 2.0f / ppu;
    return {position.x - hw, position.y - hh, position.x + hw, position.y + hh};
}

Rect Camera::safeWorld() const {
    const float hw = halfHeight * aspect;
    return {position.x - hw, position.y - halfHeight, position.x + hw, position.y + halfHeight};
}

}  // namespace engine
