/*
 * grab() records the pointer's angle about the object minus the object's own, and follow()
 * subtracts that from the pointer's present angle, so grab() must come first. Pointer at 50 and
 * object at 20 give a base of 30; a pointer at 80 then returns 50.
 */
#include "engine/input/RotaryDrag.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

constexpr float kDegreesPerRadian = 57.29578f;

}  // namespace

float pointerAngleAbout(const Camera& camera, const GameObject& obj, Vec2 pointerScreen) {
    const Vec3 at = obj.position();
    const Vec2 centre = camera.worldToScreen({at.x, at.y});
    // Screen rows run downwards; the world's y runs up.
    return std::atan2(centre.y - pointerScreen.y, pointerScreen.x - centre.x) * kDegreesPerRadian;
}

float axisAngle(const GameObject& obj) {
    const Affine m = obj.worldMatrix();
    return std::atan2(m.b, m.a) * kDegreesPerRadian;
}

float shortestTurn(float fromDegrees, float toDegrees) {
    // From 170 to -170 this gives -340, which folds to 20; exactly -180 becomes 180.
    float d = std::fmod(toDegrees - fromDegrees, 360.0f);
    if (d <= -180)
        d += 360;
    else if (d > 180)
        d -= 360;
    return d;
}

void RotaryDrag::grab(const Camera& camera, const GameObject& obj, Vec2 pointerScreen) {
    baseAngle = pointerAngleAbout(camera, obj, pointerScreen) - axisAngle(obj);
}

float RotaryDrag::follow(const Camera& camera, const GameObject& obj, Vec2 pointerScreen) const {
    return pointerAngleAbout(camera, obj, pointerScreen) - baseAngle;
}

}  // namespace engine
