// Turning an object with the pointer, like a knob or a timer dial: the
// pointer's angle about the object's centre as seen on screen, held against
// the object's own angle from the moment it is grabbed.
//
//     void onPointerDown() override { grip.grab(camera, object(), pointer); }
//     void onPointerHeld() override {
//         object().localRotation = grip.follow(camera, object(), pointer);
//     }
//
// Angles are degrees, anticlockwise like the world's rotations; a clockwise
// pointer therefore lowers them.
#pragma once

#include "engine/core/Math.h"

namespace engine {

class Camera;
class GameObject;

/// The pointer's angle about the object's centre (its world position seen
/// through the camera), from the screen's right, in (-180, 180].
float pointerAngleAbout(const Camera& camera, const GameObject& obj, Vec2 pointerScreen);

/// The angle of the object's world x axis, in (-180, 180].
float axisAngle(const GameObject& obj);

/// The signed shortest turn from `fromDegrees` to `toDegrees`, in
/// (-180, 180]: below 0 is clockwise.
float shortestTurn(float fromDegrees, float toDegrees);

/// The grip of a rotary drag: where on the object the pointer took hold.
struct RotaryDrag {
    /// Pointer angle minus the object's angle at the grab.
    float baseAngle = 0;

    void grab(const Camera& camera, const GameObject& obj, Vec2 pointerScreen);
    /// The angle the object takes to stay under the pointer (not wrapped).
    float follow(const Camera& camera, const GameObject& obj, Vec2 pointerScreen) const;
};

}  // namespace engine
