/*
 * Works out where a sprite lands as drawn, from its object's transform and the animators' visual
 * offsets, and how much of it a partial fill leaves. filledPart turns the fill into a crop
 * measured in whole texture pixels, with the matching centre and size in the sprite's own space.
 * bounds then sends that crop, or the whole sprite, through the drawn matrix to get a world box.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Animator.h"
#include "engine/render/DrawnTransform.h"

namespace engine {

DrawnTransform drawnTransform(const GameObject& obj) {
    // One scratch value serves each object the callback is asked about, so a returned pointer
    // holds only until the next call.
    VisualOffset scratch;
    return drawnTransform(obj, [&scratch](const GameObject& o) -> const VisualOffset* {
        return animatedVisual(o, scratch) ? &scratch : nullptr;
    });
}

Rect drawnBox(const Affine& m, float w, float h) {
    return boxAround(m, {0, 0}, {w, h});
}

FilledPart SpriteRenderer::filledPart(const Sprite& s) const {
    const int pw = s.pixelWidth, ph = s.pixelHeight;
    FilledPart part{{0, 0}, {s.width(), s.height()}, 0, 0, pw, ph, 1};
    if (fill >= 1)
        return part;
    const bool vertical = fillFrom == FillFrom::Bottom || fillFrom == FillFrom::Top;
    const int whole = vertical ? ph : pw;
    // With 64 rows and a fill of 0.3, 19.2 rounds to 19 rows and the fraction becomes 19/64, about
    // 0.297.
    const int shown =
        fill <= 0 ? 0 : static_cast<int>(std::lround(static_cast<float>(whole) * fill));
    part.fraction = whole > 0 ? static_cast<float>(shown) / static_cast<float>(whole) : 0;
    // Which texture edge is kept: the picture's bottom is the texture's last
    // row unless the sprite is drawn flipped.
    bool keepFarEdge = false;
    if (vertical) {
        part.size.y *= part.fraction;
        // Half the removed height moves the centre towards the kept edge: height 2 at half fill
        // from the bottom gives size 1, centre -0.5.
        const float shift = (s.height() - part.size.y) / 2;
        part.center.y = fillFrom == FillFrom::Bottom ? -shift : shift;
        keepFarEdge = (fillFrom == FillFrom::Bottom) != flipY;
        part.srcH = shown;
        part.srcY = keepFarEdge ? ph - shown : 0;
    } else {
        part.size.x *= part.fraction;
        const float shift = (s.width() - part.size.x) / 2;
        part.center.x = fillFrom == FillFrom::Left ? -shift : shift;
        keepFarEdge = (fillFrom == FillFrom::Right) != flipX;
        part.srcW = shown;
        part.srcX = keepFarEdge ? pw - shown : 0;
    }
    return part;
}

Rect SpriteRenderer::bounds() const {
    const DrawnTransform d = drawnTransform(object());
    // An animator's frame wins over the sprite, so the box follows the picture being shown.
    const Sprite* s = d.frame ? d.frame : sprite;
    if (!s)
        return drawnBox(d.matrix, 0, 0);
    if (fill >= 1)
        return drawnBox(d.matrix, s->width(), s->height());
    const FilledPart part = filledPart(*s);
    return boxAround(d.matrix, part.center, part.size);
}

}  // namespace engine
