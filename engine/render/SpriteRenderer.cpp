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
    const Vec2 corners[4] = {m.apply({-w / 2, -h / 2}), m.apply({w / 2, -h / 2}),
                             m.apply({w / 2, h / 2}), m.apply({-w / 2, h / 2})};
    Rect r{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const Vec2& c : corners) {
        r.minX = std::min(r.minX, c.x);
        r.minY = std::min(r.minY, c.y);
        r.maxX = std::max(r.maxX, c.x);
        r.maxY = std::max(r.maxY, c.y);
    }
    return r;
}

Rect SpriteRenderer::bounds() const {
    const DrawnTransform d = drawnTransform(object());
    const Sprite* s = d.frame ? d.frame : sprite;
    if (!s)
        return drawnBox(d.matrix, 0, 0);
    return drawnBox(d.matrix, s->width(), s->height());
}

}  // namespace engine
