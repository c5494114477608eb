/*
 * Turns the anchors, sizes and scales of nested UI elements into canvas placements, and canvas
 * points into screen pixels and back. uiPlacement works from the outermost UI parent inwards, each
 * level building on its parent's finished centre and scale, and uiScreenRect converts the result
 * to pixels. Nothing is cached here, so a call works from the objects and camera as they are then.
 */
#include "engine/ui/UiLayout.h"

#include "engine/render/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool isUi(const GameObject& obj) {
    return obj.get<RectTransform>() != nullptr;
}

float canvasScale(const Camera& camera) {
    return camera.safeArea().h / kCanvasHeight;
}

Vec2 canvasSize(const Camera& camera) {
    const float k = canvasScale(camera);
    // Without a safe area height there is no scale to divide by, so the canvas takes its base
    // size.
    if (k <= 0)
        return {kCanvasHeight * camera.aspect, kCanvasHeight};
    return {static_cast<float>(camera.screenWidth()) / k,
            static_cast<float>(camera.screenHeight()) / k};
}

UiPlacement uiPlacement(const GameObject& obj, const Camera& camera) {
    const GameObject* parent = obj.parent();
    UiPlacement p;
    Vec2 parentSize = canvasSize(camera);
    if (parent && isUi(*parent)) {
        p = uiPlacement(*parent, camera);
        const auto* prt = parent->get<RectTransform>();
        // p.size already includes p.scale, so dividing gives back the unscaled size that the
        // child's anchor needs; prt->size is unscaled as it stands.
        parentSize = prt->stretch ? Vec2{p.size.x / p.scale.x, p.size.y / p.scale.y} : prt->size;
    } else {
        p = UiPlacement{{0, 0}, parentSize, {1, 1}};
    }
    const auto* rt = obj.get<RectTransform>();
    const Vec2 anchor = rt ? rt->anchor : Vec2{0.5f, 0.5f};
    UiPlacement out;
    // Parent width 400 and scale 2, anchor.x 1 and local x -50 give (0.5 * 400 - 50) * 2 = 300
    // units right of the parent's centre.
    out.center = {
        p.center.x + ((anchor.x - 0.5f) * parentSize.x + obj.localPosition.x) * p.scale.x,
        p.center.y + ((anchor.y - 0.5f) * parentSize.y + obj.localPosition.y) * p.scale.y};
    out.scale = {p.scale.x * obj.localScale.x, p.scale.y * obj.localScale.y};
    const Vec2 own = (rt && rt->stretch) ? parentSize : (rt ? rt->size : Vec2{0, 0});
    out.size = {own.x * out.scale.x, own.y * out.scale.y};
    if (rt && rt->stretch)
        out.center = {p.center.x + obj.localPosition.x * p.scale.x,
                      p.center.y + obj.localPosition.y * p.scale.y};
    // An animated element (a pulsing play button) is drawn, and touched, where
    // its clip puts it; clip offsets are in world units, a tenth of the view.
    VisualOffset v;
    if (animatedVisual(obj, v)) {
        // A halfHeight of 5 makes one world unit 1080 / 10 = 108 canvas units.
        const float unit = kCanvasHeight / (2 * camera.halfHeight);
        out.center = {out.center.x + v.offset.x * unit, out.center.y + v.offset.y * unit};
        out.scale = {out.scale.x * v.scale.x, out.scale.y * v.scale.y};
        out.size = {out.size.x * v.scale.x, out.size.y * v.scale.y};
    }
    return out;
}

Vec2 canvasToScreen(Vec2 c, const Camera& camera) {
    const float k = canvasScale(camera);
    // Screen y grows downwards, so canvas y is subtracted.
    return {camera.screenWidth() / 2.0f + c.x * k, camera.screenHeight() / 2.0f - c.y * k};
}

Vec2 screenToCanvas(Vec2 s, const Camera& camera) {
    const float k = canvasScale(camera);
    if (k <= 0)
        return {};
    return {(s.x - camera.screenWidth() / 2.0f) / k, -(s.y - camera.screenHeight() / 2.0f) / k};
}

ScreenRect uiScreenRect(const GameObject& obj, const Camera& camera) {
    const UiPlacement p = uiPlacement(obj, camera);
    const float k = canvasScale(camera);
    const Vec2 c = canvasToScreen(p.center, camera);
    // A mirrored element has a negative scale, but its rectangle still needs a positive size.
    const float w = std::abs(p.size.x) * k, h = std::abs(p.size.y) * k;
    return {c.x - w / 2, c.y - h / 2, w, h};
}

}  // namespace engine
