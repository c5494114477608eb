// The orthographic main camera. Its half height and the aspect a scene sets
// give the safe area: the world rectangle that is always wholly on screen,
// as large as the screen allows and centred. The rest of the screen shows
// more of the world around it, so no screen shape gets bars: wider screens
// see more at the sides, taller ones more above and below.
#pragma once

#include "engine/core/Math.h"

namespace engine {

struct ScreenRect {
    float x = 0, y = 0, w = 0, h = 0;  ///< pixels, origin top left
};

class Camera {
  public:
    float halfHeight = 5;
    float aspect = 1.7708334f;  ///< width over height of the safe area
    Vec2 position;              ///< world centre of the view
    Color background{0.99f, 0.91f, 0.94f, 1};

    void setScreenSize(int w, int h) {
        screenW_ = w;
        screenH_ = h;
    }
    int screenWidth() const { return screenW_; }
    int screenHeight() const { return screenH_; }
    /// The whole screen: everything the camera draws into.
    ScreenRect viewport() const;
    /// Where the safe area lies on the screen (centred; touches one pair of edges).
    ScreenRect safeArea() const;
    float pixelsPerUnit() const;
    Vec2 worldToScreen(Vec2 world) const;
    Vec3 screenToWorld(Vec2 screen) const;  ///< z = 0
    /// The world rectangle the whole screen shows (the safe area and beyond).
    Rect visibleWorld() const;
    /// The world rectangle that is always on screen, whatever its shape.
    Rect safeWorld() const;

  private:
    int screenW_ = 1280, screenH_ = 720;
};

}  // namespace engine
