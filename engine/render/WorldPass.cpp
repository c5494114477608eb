#include "engine/render/WorldPass.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/Assets.h"
#include "engine/render/DrawCalls.h"
#include "engine/render/DrawnTransform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticlePreset.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"

namespace engine {

void WorldPass::collect(const std::vector<GameObject*>& objects) {
    items_.clear();
    masks_.clear();
    std::uint32_t index = 0;
    for (GameObject* o : objects) {
        ++index;
        if (o->isTemplate || !o->activeInHierarchy())
            continue;
        for (const auto& c : o->components()) {
            Component* comp = c.get();
            if (auto* s = dynamic_cast<SpriteRenderer*>(comp)) {
                if (s->enabled)
                    items_.push_back({s->layerIndex.get(s->sortingLayer), s->sortingOrder, index,
                                      Kind::Sprite, s});
            } else if (auto* l = dynamic_cast<LineRenderer*>(comp)) {
                if (l->enabled && l->points.size() >= 2)
                    items_.push_back({l->layerIndex.get(l->sortingLayer), l->sortingOrder, index,
                                      Kind::Line, l});
            } else if (auto* p = dynamic_cast<ParticleSystem*>(comp)) {
                if (!p->particles().empty())
                    items_.push_back({p->layerIndex.get(p->sortingLayer), p->sortingOrder, index,
                                      Kind::Particles, p});
            } else if (auto* m = dynamic_cast<SpriteMask*>(comp)) {
                if (m->enabled && m->shape)
                    masks_.push_back({&m->group, m->shape, drawnTransform(*o).matrix});
            }
        }
    }
    // Scene order breaks ties, so equal layers and orders draw as authored.
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer)
            return a.layer < b.layer;
        if (a.order != b.order)
            return a.order < b.order;
        return a.sceneIndex < b.sceneIndex;
    });
}

void WorldPass::draw(DrawList& out, const ScreenView& view, Assets& assets) {
    drawItems(out, view, assets);
    cuts_.endFrame();
}

namespace {

/// Drawn at the texture's own size, give or take the pixel its size was
/// rounded to when it was decoded smaller.
bool drawnAtTextureSize(SDL_Texture* t, float w, float h) {
    int tw = 0, th = 0;
    return SDL_QueryTexture(t, nullptr, nullptr, &tw, &th) == 0 && std::abs(w - tw) < 1 &&
           std::abs(h - th) < 1;
}

/// The opaque part of a placed picture (all of it but a smoothed edge)
/// covers the w x h screen. Unturned pictures only.
bool opaqueOver(const ScreenQuad& q, const Sprite& s, int w, int h) {
    if (s.opaqueInset < 0 || s.pixelWidth <= 0 || s.pixelHeight <= 0 ||
        std::abs(std::remainder(q.screenDegrees, 180.0f)) > 1e-3f)
        return false;
    const float insetX = static_cast<float>(s.opaqueInset) * q.w / static_cast<float>(s.pixelWidth);
    const float insetY =
        static_cast<float>(s.opaqueInset) * q.h / static_cast<float>(s.pixelHeight);
    // A pixel of slack on every side: edges land on fractions of a pixel.
    const float left = q.center.x - q.w / 2 + insetX, right = q.center.x + q.w / 2 - insetX;
    const float top = q.center.y - q.h / 2 + insetY, bottom = q.center.y + q.h / 2 - insetY;
    return left <= -1 && top <= -1 && right >= static_cast<float>(w) + 1 &&
           bottom >= static_cast<float>(h) + 1;
}

}  // namespace

bool WorldPass::startsWithOpaqueCover(const ScreenView& view, int w, int h, Assets& assets) {
    if (items_.empty() || items_.front().kind != Kind::Sprite)
        return false;
    const auto& s = *static_cast<const SpriteRenderer*>(items_.front().component);
    if (s.fill < 1 || !s.cutBy.empty() || toByte(s.color.a) < 255)
        return false;
    const DrawnTransform d = drawnTransform(s.object());
    const Sprite* sprite = d.frame ? d.frame : s.sprite;
    if (!sprite || toByte(s.color.a * d.alpha) < 255)
        return false;
    const auto quad =
        placeInWorld(view, d.matrix, sprite->width(), sprite->height(), s.flipX, s.flipY);
    // Decoded now rather than a moment later in the same frame.
    return quad && assets.texture(*sprite) && opaqueOver(*quad, *sprite, w, h);
}

void WorldPass::drawItems(DrawList& out, const ScreenView& view, Assets& assets) {
    for (const Item& item : items_) {
        switch (item.kind) {
            case Kind::Sprite:
                drawSprite(out, view, *static_cast<const SpriteRenderer*>(item.component), assets);
                break;
            case Kind::Line:
                drawLine(out, view, *static_cast<const LineRenderer*>(item.component));
                break;
            case Kind::Particles:
                drawParticles(out, view, *static_cast<const ParticleSystem*>(item.component),
                              assets);
                break;
        }
    }
}

void WorldPass::drawSprite(DrawList& out, const ScreenView& view, const SpriteRenderer& s,
                           Assets& assets) {
    const DrawnTransform d = drawnTransform(s.object());
    const Sprite* sprite = d.frame ? d.frame : s.sprite;
    if (!sprite)
        return;
    Color c = s.color;
    c.a *= d.alpha;
    if (c.a <= 0)
        return;
    if (s.fill < 1) {
        drawFilled(out, view, s, d.matrix, *sprite, c, assets);
        return;
    }
    const auto quad =
        placeInWorld(view, d.matrix, sprite->width(), sprite->height(), s.flipX, s.flipY);
    if (!quad)
        return;
    // Asked for only now, so a sprite that is never seen is never decoded.
    SDL_Texture* t = nullptr;
    if (!s.cutBy.empty()) {
        cuts_.prepare(*sprite, assets);
        if (!masks_.empty())
            t = cuts_.texture(out.renderer(), s, *sprite, d.matrix, masks_, assets);
    }
    const bool own = !t;
    if (!t)
        t = assets.texture(*sprite);
    if (!t)
        return;
    tint(t, c);
    // An opaque picture at full strength is copied, not blended: the same
    // pixels for less work. A backdrop with smoothed edges counts while those
    // edges are off the screen; turned, corners must still let the scene through.
    const bool solid =
        own && toByte(c.a) == 255 && quad->screenDegrees == 0 &&
        (sprite->opaqueInset == 0 || opaqueOver(*quad, *sprite, static_cast<int>(view.viewport.w),
                                                static_cast<int>(view.viewport.h)));
    // Decoded at the screen's scale, a backdrop lands pixel for pixel:
    // smoothing would only blur it by the part of a pixel it sits off the
    // grid, at four reads a pixel where one does.
    const bool pixelForPixel = solid && drawnAtTextureSize(t, quad->w, quad->h);
    drawQuad(out, t, *quad, {solid, pixelForPixel});
}

void WorldPass::drawFilled(DrawList& out, const ScreenView& view, const SpriteRenderer& s,
                           const Affine& matrix, const Sprite& sprite, Color c, Assets& assets) {
    const FilledPart part = s.filledPart(sprite);
    if (part.srcW <= 0 || part.srcH <= 0)
        return;
    // The crop's own centre becomes the drawing origin; the texture is cut
    // to the same share, so the shown part stays where it sat in the whole.
    const Affine m = matrix * Affine::trs(part.center, 0, {1, 1});
    const auto quad = placeInWorld(view, m, part.size.x, part.size.y, s.flipX, s.flipY);
    if (!quad)
        return;
    SDL_Texture* t = assets.texture(sprite);
    if (!t)
        return;
    tint(t, c);
    const SDL_Rect src = textureRect(sprite, {part.srcX, part.srcY, part.srcW, part.srcH});
    drawCentered(out, t, &src, quad->center, quad->w, quad->h, quad->screenDegrees, quad->flip);
}

void WorldPass::drawLine(DrawList& out, const ScreenView& view, const LineRenderer& l) {
    vertices_.clear();
    indices_.clear();
    const Affine m = l.useWorldSpace ? Affine{} : l.object().worldMatrix();
    const float half = l.width * view.ppu / 2;
    const SDL_Color col = toSdl(l.color);
    auto screenPoint = [&](const Vec3& p) { return view.toScreen(m.apply(p.xy())); };
    Vec2 a = screenPoint(l.points[0]);
    for (std::size_t i = 1; i < l.points.size(); ++i) {
        const Vec2 b = screenPoint(l.points[i]);
        const float dx = b.x - a.x, dy = b.y - a.y;
        const float len = std::sqrt(dx * dx + dy * dy);
        if (len > 0) {
            // A quad along the segment, stretched by half the width at both
            // ends so neighbouring segments overlap at the joints.
            const float ux = dx / len * half, uy = dy / len * half;
            const float nx = -uy, ny = ux;
            const int base = static_cast<int>(vertices_.size());
            const Vec2 corners[4] = {{a.x - ux + nx, a.y - uy + ny},
                                     {a.x - ux - nx, a.y - uy - ny},
                                     {b.x + ux - nx, b.y + uy - ny},
                                     {b.x + ux + nx, b.y + uy + ny}};
            for (const Vec2& p : corners)
                vertices_.push_back({{p.x, p.y}, col, {0, 0}});
            for (int k : {0, 1, 2, 0, 2, 3})
                indices_.push_back(base + k);
        }
        a = b;
    }
    if (!indices_.empty())
        out.geometry(nullptr, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                     static_cast<int>(indices_.size()));
}

void WorldPass::drawParticles(DrawList& out, const ScreenView& view, const ParticleSystem& p,
                              Assets& assets) {
    const Sprite* sprite = p.preset && p.preset->sprite ? p.preset->sprite : assets.white();
    SDL_Texture* t = sprite ? assets.texture(*sprite) : nullptr;
    if (!t)
        return;
    const float aspect = sprite->pixelWidth > 0 ? static_cast<float>(sprite->pixelHeight) /
                                                      static_cast<float>(sprite->pixelWidth)
                                                : 1;
    for (const ParticleSystem::Particle& q : p.particles()) {
        const Color c = p.currentColor(q);
        if (c.a <= 0)
            continue;
        const float w = p.currentSize(q) * view.ppu, h = w * aspect;
        const Vec2 center = view.toScreen(q.pos);
        if (w < 0.01f || !view.touches(center, (w + h) * 0.5f))
            continue;
        tint(t, c);
        drawCentered(out, t, nullptr, center, w, h, -q.angle, SDL_FLIP_NONE);
    }
}

}  // namespace engine
