// The camera's mapping from world units to screen pixels, worked out once a
// frame so drawing a sprite is a few multiplications.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/Camera.h"

namespace engine {

struct ScreenView {
    ScreenRect viewport;             ///< pixels the camera draws into (the whole screen)
    float centerX = 0, centerY = 0;  ///< screen pixel of the camera's position
    float camX = 0, camY = 0;
    float ppu = 1;  ///< pixels per world unit

    static ScreenView of(const Camera& camera) {
        ScreenView v;
        v.viewport = camera.viewport();
        v.centerX = v.viewport.x + v.viewport.w / 2;
        v.centerY = v.viewport.y + v.viewport.h / 2;
        v.camX = camera.position.x;
        v.camY = camera.position.y;
        v.ppu = camera.halfHeight > 0 ? camera.pixelsPerUnit() : 1;
        return v;
    }
    Vec2 toScreen(Vec2 world) const {
        return {centerX + (world.x - camX) * ppu, centerY - (world.y - camY) * ppu};
    }
    /// True when a circle (pixels) touches the viewport.
    bool touches(Vec2 c, float radius) const {
        return c.x + radius >= viewport.x && c.x - radius <= viewport.x + viewport.w &&
               c.y + radius >= viewport.y && c.y - radius <= viewport.y + viewport.h;
    }
};

}  // namespace engine
