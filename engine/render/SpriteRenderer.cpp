#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/render/Animator.h"
#include "engine/render/DrawnTransform.h"

namespace engine {

DrawnTransform drawnTransform(const GameObject& obj) {
    VisualOffset scratch;
    return drawnTransform(obj, [&scratch](const GameObject& o) -> const VisualOffset* {
        return animatedVisual(o, scratch) ? &scratch : nullptr;
    });
}

Rect drawnBox(const Affine& m, float w, float h) {
    return boxAround(m, {0, 0}, {w, h});
}

Rect SpriteRenderer::bounds() const {
    const DrawnTransform d = drawnTransform(object());
    const Sprite* s = d.frame ? d.frame : sprite;
    if (!s)
        return drawnBox(d.matrix, 0, 0);
    return drawnBox(d.matrix, s->width(), s->height());
}

}  // namespace engine
