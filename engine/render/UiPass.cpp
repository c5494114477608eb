/*
 * Draws the UI objects of a frame in the order given, so later ones cover earlier ones. For each
 * active object, draw hands its enabled images and texts to drawImage and drawText, which lay them
 * out in screen pixels and add them to the draw list. Images may be cropped by a straight fill or
 * sent to drawRadial for a clock-like one; texts come from the TextCache as white textures and are
 * tinted here. The vertex and index buffers are shared scratch space, refilled for each radial
 * image.
 */
#include "engine/render/UiPass.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/Assets.h"
#include "engine/render/DrawCalls.h"
#include "engine/render/TextCache.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"

namespace engine {
namespace {
constexpr float kPi = 3.14159265358979f;
}

void UiPass::draw(DrawList& out, const std::vector<GameObject*>& objects, const Camera& camera,
                  Assets& assets, TextCache& texts) {
    for (GameObject* o : objects) {
        if (o->isTemplate || !isUi(*o) || !o->activeInHierarchy())
            continue;
        for (const auto& c : o->components()) {
            if (const auto* img = dynamic_cast<const Image*>(c.get())) {
                if (img->enabled)
                    drawImage(out, *img, camera, assets);
            } else if (const auto* text = dynamic_cast<const Text*>(c.get())) {
                if (text->enabled)
                    drawText(out, *text, camera, assets, texts);
            }
        }
    }
}

void UiPass::drawImage(DrawList& out, const Image& img, const Camera& camera, Assets& assets) {
    if (img.color.a <= 0)
        return;
    const GameObject& obj = img.object();
    // An image without a sprite is a plain coloured rectangle, made by tinting the white sprite.
    const Sprite* sprite = img.sprite ? img.sprite : assets.white();
    if (!sprite)
        return;
    ScreenRect rect = uiScreenRect(obj, camera);
    if (img.preserveAspect && img.sprite && sprite->pixelHeight > 0 && rect.h > 0) {
        const float spriteAspect =
            static_cast<float>(sprite->pixelWidth) / static_cast<float>(sprite->pixelHeight);
        const float cx = rect.x + rect.w / 2, cy = rect.y + rect.h / 2;
        // Shrinks the side that is too long and keeps the centre: a square sprite in a 200 x 100
        // rectangle becomes 100 x 100, moved 50 to the right.
        if (rect.w / rect.h > spriteAspect)
            rect.w = rect.h * spriteAspect;
        else
            rect.h = rect.w / spriteAspect;
        rect.x = cx - rect.w / 2;
        rect.y = cy - rect.h / 2;
    }
    const float fill = img.fillAmount < 0 ? 0 : (img.fillAmount > 1 ? 1 : img.fillAmount);
    // The fill amount counts only when a fill method is set, so an unfilled image still draws with
    // an amount of 0.
    if (rect.w <= 0 || rect.h <= 0 || (img.fillMethod != FillMethod::None && fill <= 0))
        return;
    // Asked for only now, so a hidden or empty image is never decoded.
    SDL_Texture* t = assets.texture(*sprite);
    if (!t)
        return;
    tint(t, img.color);
    const int pw = img.sprite ? sprite->pixelWidth : 1, ph = img.sprite ? sprite->pixelHeight : 1;
    switch (img.fillMethod) {
        case FillMethod::Horizontal: {  // from the left edge
            // The source is rounded to whole pixels, at least one so that a tiny fill never asks
            // for an empty rectangle, while the target keeps the exact share and its edge moves
            // smoothly.
            const SDL_Rect src = textureRect(
                *sprite, {0, 0, std::max(1, static_cast<int>(std::lround(pw * fill))), ph});
            const SDL_FRect dst{rect.x, rect.y, rect.w * fill, rect.h};
            out.copy(t, img.sprite ? &src : nullptr, dst);
            return;
        }
        case FillMethod::Vertical: {  // from the bottom edge
            // The lowest rows are kept: with 100 rows and a fill of 0.25, rows 75 to 99 go into
            // the bottom quarter of the rectangle.
            const int shown = std::max(1, static_cast<int>(std::lround(ph * fill)));
            const SDL_Rect src = textureRect(*sprite, {0, ph - shown, pw, shown});
            const SDL_FRect dst{rect.x, rect.y + rect.h * (1 - fill), rect.w, rect.h * fill};
            out.copy(t, img.sprite ? &src : nullptr, dst);
            return;
        }
        case FillMethod::Radial:
            // A full circle is the whole rectangle, so it leaves the switch and is drawn like an
            // unfilled image.
            if (fill < 1) {
                drawRadial(out, img, t, rect.x, rect.y, rect.w, rect.h);
                return;
            }
            break;
        case FillMethod::None:
            break;
    }
    // The plain fill takes an upright rectangle, so turned images skip it; when it returns false,
    // the ordinary draw below takes over.
    if (obj.rotation() == 0) {
        const SDL_FRect whole{rect.x, rect.y, rect.w, rect.h};
        if (fillPlain(out, *sprite, img.color, &whole))
            return;
    }
    // UI angles turn anticlockwise like the world's; the screen's clockwise.
    drawCentered(out, t, nullptr, {rect.x + rect.w / 2, rect.y + rect.h / 2}, rect.w, rect.h,
                 -obj.rotation(), SDL_FLIP_NONE);
}

// Called with a fill strictly between 0 and 1 and a rectangle of positive size, so the raw
// fillAmount needs no clamping and the divisions by w and h hold.
void UiPass::drawRadial(DrawList& out, const Image& img, SDL_Texture* t, float x, float y, float w,
                        float h) {
    // A clock hand sweeping clockwise from twelve o'clock: a fan of triangles
    // from the centre through the rectangle's corners passed so far.
    const float end = img.fillAmount * 2 * kPi;
    const float hw = w / 2, hh = h / 2, cx = x + hw, cy = y + hh;
    const SDL_Color col = toSdl(img.color);
    vertices_.clear();
    indices_.clear();
    auto vertex = [&](float px, float py) {
        // SDL refuses the whole call for a coordinate a rounding past 0..1.
        const float u = std::clamp((px - x) / w, 0.0f, 1.0f),
                    v = std::clamp((py - y) / h, 0.0f, 1.0f);
        vertices_.push_back({{px, py}, col, {u, v}});
    };
    // Where a ray at `angle` (clockwise from up) leaves the rectangle.
    auto edgePoint = [&](float angle) {
        const float dx = std::sin(angle), dy = -std::cos(angle);
        // Distance along the ray to the left or right side, then to the top or bottom; the nearer
        // one is where it leaves. A ray almost parallel to a side gets a huge distance instead of
        // a division by nearly zero.
        const float tx = std::abs(dx) > 1e-6f ? hw / std::abs(dx) : 1e9f;
        const float ty = std::abs(dy) > 1e-6f ? hh / std::abs(dy) : 1e9f;
        const float k = std::min(tx, ty);
        vertex(cx + dx * k, cy + dy * k);
    };
    vertex(cx, cy);
    vertex(cx, y);  // twelve o'clock
    // Angle of the top right corner, clockwise from up; the other three follow by symmetry. A
    // square gives 45, 135, 225 and 315 degrees.
    const float corner = std::atan2(hw, hh);
    const float cornerAngles[4] = {corner, kPi - corner, kPi + corner, 2 * kPi - corner};
    const Vec2 corners[4] = {{x + w, y}, {x + w, y + h}, {x, y + h}, {x, y}};
    // On a square with a fill of 0.25 the hand stops at 90 degrees, past one corner: the outline
    // is centre, top middle, top right corner, right middle, which makes two triangles.
    for (int i = 0; i < 4 && cornerAngles[i] < end; ++i)
        vertex(corners[i].x, corners[i].y);
    edgePoint(end);
    // Each triangle joins the centre, vertex 0, to two neighbouring outline points, so the points
    // must have been added in clockwise order.
    for (int i = 1; i + 1 < static_cast<int>(vertices_.size()); ++i) {
        indices_.push_back(0);
        indices_.push_back(i);
        indices_.push_back(i + 1);
    }
    out.geometry(t, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                 static_cast<int>(indices_.size()));
}

void UiPass::drawText(DrawList& out, const Text& text, const Camera& camera, Assets& assets,
                      TextCache& texts) {
    if (text.text.empty() || text.color.a <= 0)
        return;
    const GameObject& obj = text.object();
    const float k = canvasScale(camera);
    // The font is opened at its final screen size, so a larger canvas scale gives sharper letters
    // rather than a stretched picture.
    const int pixelSize = static_cast<int>(std::lround(text.fontSize * k));
    if (pixelSize <= 0)
        return;
    TTF_Font* font = assets.font(text.font, pixelSize);
    if (!font)
        return;
    const UiPlacement p = uiPlacement(obj, camera);
    // Laid out at the unscaled size; a scale tween stretches the rendered
    // picture instead of rendering the text again every frame.
    const float sx = std::abs(p.scale.x), sy = std::abs(p.scale.y);
    if (sx <= 0 || sy <= 0)
        return;
    // Takes the object's scale back out of the box: a size of 300 at scale 1.5 with a canvas scale
    // of 2 wraps at 400 pixels, and the drawn box is 600 wide again.
    const float boxW = std::abs(p.size.x) / sx * k;
    // At least 1, because the cache reads 0 as no wrapping, which is meant for objects without a
    // RectTransform.
    const int wrap = obj.get<RectTransform>() ? std::max(1, static_cast<int>(boxW)) : 0;
    const TextCache::Entry* e =
        texts.get(out.renderer(), font, pixelSize, text.text, wrap, text.align);
    if (!e)
        return;
    const Vec2 c = canvasToScreen(p.center, camera);
    const float w = static_cast<float>(e->w) * sx, h = static_cast<float>(e->h) * sy;
    const float half = boxW * sx / 2;
    // Centred unless told otherwise; left and right alignment push the picture against the box's
    // edge, since its width is that of the rendered text, not of the box.
    float x = c.x - w / 2;
    if (text.align == TextAlign::Left)
        x = c.x - half;
    else if (text.align == TextAlign::Right)
        x = c.x + half - w;
    // Labels with the same text and font settings share one texture whatever their colour, so the
    // tint is set again before each draw.
    tint(e->texture, text.color);
    drawCentered(out, e->texture, nullptr, {x + w / 2, c.y}, w, h, -obj.rotation(), SDL_FLIP_NONE);
}

}  // namespace engine
