// Where an object is drawn: its world transform with the animators' visual
// offsets of the object and of its ancestors folded in. An animator on a
// parent moves, scales and tilts the drawing of its children too; nothing
// here touches a transform.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"

namespace engine {

struct DrawnTransform {
    Affine matrix;                  ///< local drawing space -> world
    float alpha = 1;                ///< the animators' alpha factors multiplied
    const Sprite* frame = nullptr;  ///< the object's own animator frame, if any
};

/// Applies one visual offset to the drawn matrix of an object: the offset in
/// world units, tilt and scale about the object's pivot.
inline Affine withVisual(const Affine& m, const VisualOffset& v) {
    Affine out = m * Affine::trs({0, 0}, v.tilt, v.scale);
    out.tx += v.offset.x;
    out.ty += v.offset.y;
    return out;
}

/// The drawn transform through a lookup `const VisualOffset* visualOf(const GameObject&)`
/// that answers null for objects without a running animator.
template <class VisualOf>
DrawnTransform drawnTransform(const GameObject& obj, const VisualOf& visualOf) {
    DrawnTransform d;
    if (const GameObject* parent = obj.parent()) {
        d = drawnTransform(*parent, visualOf);
        d.matrix = d.matrix * obj.localMatrix();
        d.frame = nullptr;
    } else {
        d.matrix = obj.localMatrix();
    }
    if (const VisualOffset* v = visualOf(obj)) {
        d.matrix = withVisual(d.matrix, *v);
        d.alpha *= v->alpha;
        d.frame = v->frame;
    }
    return d;
}

/// The drawn transform asking each object's animator (bounds, hit tests).
DrawnTransform drawnTransform(const GameObject& obj);

/// The world box around a w x h rectangle centred on the drawing origin.
Rect drawnBox(const Affine& m, float w, float h);

}  // namespace engine
