// Where UI elements sit: canvas units (y up, origin at the canvas centre) and
// screen pixels. One place for the arithmetic, shared by drawing, touch
// routing and the automation protocol.
//
// The canvas covers the whole screen. Its units are fixed by the camera's
// safe area, which is always 1080 units high and 1080 x aspect wide, so an
// element keeps its size on every screen shape; beyond the safe area the
// canvas simply grows, and an element anchored to an edge or a corner sits
// at that edge of the screen.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/Camera.h"

namespace engine {

class GameObject;

struct UiPlacement {
    Vec2 center;       ///< canvas units from the canvas centre
    Vec2 size;         ///< drawn size, canvas units (scale applied)
    Vec2 scale{1, 1};  ///< accumulated scale
};

/// True when the object is a UI element (it has a RectTransform).
bool isUi(const GameObject& obj);
/// Screen pixels per canvas unit.
float canvasScale(const Camera& camera);
/// The whole canvas, in canvas units (at least the safe area's 1080 x aspect by 1080).
Vec2 canvasSize(const Camera& camera);
UiPlacement uiPlacement(const GameObject& obj, const Camera& camera);
ScreenRect uiScreenRect(const GameObject& obj, const Camera& camera);
Vec2 canvasToScreen(Vec2 canvas, const Camera& camera);
Vec2 screenToCanvas(Vec2 screen, const Camera& camera);

}  // namespace engine
