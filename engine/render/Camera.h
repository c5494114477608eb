// The orthographic main camera: half height in world units, aspect set by
// scenes, letterboxed inside the screen.
#pragma once

#include "engine/core/Math.h"

namespace engine {

struct ScreenRect {
    float x = 0, y = 0, w = 0, h = 0;  ///< pixels, origin top left
};

class Camera {
  public:
    float halfHeight = 5;
    float aspect = 1.7708334f;  ///< width over height
    Vec2 position;              ///< world centre of the view
    Color background{0.99f, 0.91f, 0.94f, 1};

    void setScreenSize(int w, int h) {
        screenW_ = w;
        screenH_ = h;
    }
    int screenWidth() const { return screenW_; }
    int screenHeight() const { return screenH_; }
    /// The letterboxed part of the screen the camera draws into.
    ScreenRect viewport() const;
    float pixelsPerUnit() const { return viewport().h / (2 * halfHeight); }
    Vec2 worldToScreen(Vec2 world) const;
    Vec3 screenToWorld(Vec2 screen) const;  ///< z = 0
    Rect visibleWorld() const;

  private:
    int screenW_ = 1280, screenH_ = 720;
};

}  // namespace engine
