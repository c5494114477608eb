/*
 * Makes a copy of a sprite's picture for each sprite renderer that masks cut into, takes the mask
 * shapes out of its alpha and keeps the result as a texture. A request gathers the masks of the
 * renderer's group that overlap it into a signature, and an unchanged signature returns the
 * texture already held. Otherwise a fresh duplicate of the decoded pixels is cut mask by mask,
 * then uploaded in part or made into a new texture. endFrame() belongs after the frame's requests,
 * since it drops the entries that none of them marked as used.
 */
#include "engine/render/SpriteCut.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/platform/Assets.h"
#include "engine/render/DrawnTransform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Textures.h"

namespace engine {
namespace {

// Compared exactly, with no tolerance: a sprite and mask that stay put give the same floats each
// frame, while the smallest relative move counts as a change and causes a new cut.
bool sameAffine(const Affine& x, const Affine& y) {
    return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}

std::uint32_t pixelAt(const SDL_Surface& s, int x, int y) {
    // The pitch counts bytes and may be more than four times the width, so the row is found in
    // bytes before the cast to 32-bit pixels.
    const auto* row = static_cast<const std::uint8_t*>(s.pixels) + y * s.pitch;
    return reinterpret_cast<const std::uint32_t*>(row)[x];
}

/// The mask's alpha (0..1) at a point in its pixel coordinates, bilinear;
/// 0 outside the picture.
float alphaAt(const SDL_Surface& mask, float x, float y) {
    // Pixel centres lie at half coordinates, so half is taken off before flooring. At x = 2.0, fx
    // is 1.5, x0 is 1 and tx is 0.5: an even blend of columns 1 and 2. floor, unlike a plain cast,
    // also rounds negatives down, so x = 0 blends column -1, which counts as clear, with column 0.
    const float fx = x - 0.5f, fy = y - 0.5f;
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
    auto a = [&](int px, int py) -> float {
        if (px < 0 || py < 0 || px >= mask.w || py >= mask.h)
            return 0;
        return static_cast<float>(pixelAt(mask, px, py) >> 24) / 255.0f;
    };
    const float top = a(x0, y0) * (1 - tx) + a(x0 + 1, y0) * tx;
    const float bottom = a(x0, y0 + 1) * (1 - tx) + a(x0 + 1, y0 + 1) * tx;
    return top * (1 - ty) + bottom * ty;
}

/// Picture pixel coordinates -> its drawing space (world units about the
/// object, y up), flips included.
Affine pixelsToDrawing(const Sprite& s, bool flipX, bool flipY) {
    const float k = 1.0f / s.pixelsPerUnit;
    // A 256 by 128 picture at 128 pixels a unit is 2 by 1 units: pixel (0, 0) lands at (-1, 0.5)
    // and (256, 128) at (1, -0.5). The origin is the picture's centre, so the flips below mirror
    // it in place.
    Affine m{k, 0, 0, -k, -s.width() / 2, s.height() / 2};
    if (flipX)
        m = Affine{-1, 0, 0, 1, 0, 0} * m;
    if (flipY)
        m = Affine{1, 0, 0, -1, 0, 0} * m;
    return m;
}

}  // namespace

SDL_Rect cutOut(SDL_Surface& picture, const SDL_Surface& mask, const Affine& toMask) {
    if (picture.format->format != SDL_PIXELFORMAT_ARGB8888 ||
        mask.format->format != SDL_PIXELFORMAT_ARGB8888)
        return {0, 0, 0, 0};
    // Only the picture pixels under the mask's rectangle can change.
    const Affine back = toMask.inverse();
    // The mask may be turned or scaled against the picture, so all four corners are mapped back
    // and their bounding box taken.
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (const Vec2 corner :
         {Vec2{0, 0}, Vec2{static_cast<float>(mask.w), 0}, Vec2{0, static_cast<float>(mask.h)},
          Vec2{static_cast<float>(mask.w), static_cast<float>(mask.h)}}) {
        const Vec2 p = back.apply(corner);
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    const int x0 = std::max(0, static_cast<int>(std::floor(minX)));
    const int y0 = std::max(0, static_cast<int>(std::floor(minY)));
    const int x1 = std::min(picture.w, static_cast<int>(std::ceil(maxX)) + 1);
    const int y1 = std::min(picture.h, static_cast<int>(std::ceil(maxY)) + 1);
    for (int y = y0; y < y1; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(picture.pixels) +
                                                     y * picture.pitch);
        for (int x = x0; x < x1; ++x) {
            const std::uint32_t p = row[x];
            const std::uint32_t alpha = p >> 24;
            if (alpha == 0)
                continue;
            const Vec2 m =
                toMask.apply({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            const float taken = alphaAt(mask, m.x, m.y);
            if (taken <= 0)
                continue;
            // Alpha 200 under a mask sample of 0.25 keeps 150. Each cut works on what earlier ones
            // left, so overlapping masks multiply.
            const auto kept =
                static_cast<std::uint32_t>(std::lround(static_cast<float>(alpha) * (1 - taken)));
            row[x] = (p & 0x00ffffffu) | (std::min<std::uint32_t>(kept, 255) << 24);
        }
    }
    // A mask wholly beside the picture leaves x1 below x0 or y1 below y0; the clamp makes that an
    // empty size rather than a negative one.
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool SpriteCuts::Signature::sameWith(const Signature& o, std::size_t morePieces) const {
    if (sprite != o.sprite || flipX != o.flipX || flipY != o.flipY || scale != o.scale ||
        pieces.size() + morePieces != o.pieces.size())
        return false;
    // Only this signature's own pieces are compared, in order, so the extra ones must come at the
    // end of the other's list.
    for (std::size_t i = 0; i < pieces.size(); ++i)
        if (pieces[i].shape != o.pieces[i].shape ||
            !sameAffine(pieces[i].toShape, o.pieces[i].toShape))
            return false;
    return true;
}

bool SpriteCuts::Signature::operator==(const Signature& o) const {
    return sameWith(o, 0);
}

SDL_Texture* SpriteCuts::texture(SDL_Renderer* r, const SpriteRenderer& s, const Sprite& sprite,
                                 const Affine& matrix, const std::vector<PlacedMask>& masks,
                                 Assets& assets) {
    wanted_.sprite = &sprite;
    wanted_.flipX = s.flipX;
    wanted_.flipY = s.flipY;
    wanted_.scale = assets.drawScale();
    wanted_.pieces.clear();
    const Rect box = drawnBox(matrix, sprite.width(), sprite.height());
    for (const PlacedMask& m : masks) {
        if (*m.group != s.cutBy || !m.shape)
            continue;
        if (!box.overlaps(drawnBox(m.matrix, m.shape->width(), m.shape->height())))
            continue;
        // The world space cancels out: sprite drawing space goes to world, then into the mask's
        // own space. What is stored is their relative place, which changes when one moves without
        // the other.
        wanted_.pieces.push_back({m.shape, m.matrix.inverse() * matrix});
    }
    if (wanted_.pieces.empty())
        return nullptr;

    Entry& e = entries_[&s];
    // Marked before anything can fail, so the entry outlives this frame's endFrame() even when the
    // pixels are not available.
    e.used = true;
    if (e.texture && e.signature == wanted_)
        return e.texture;

    const SDL_Surface* source = assets.pixels(sprite, wanted_.scale);
    if (!source)
        return nullptr;
    // The cuts go into a duplicate, leaving the source pixels whole: each new copy starts uncut,
    // so a part returns once its mask has moved away.
    SDL_Surface* copy = SDL_DuplicateSurface(const_cast<SDL_Surface*>(source));
    if (!copy)
        return nullptr;
    // Cut at the size the screen shows it, as its own texture is: the copy's
    // pixels are the picture's, fewer of them.
    const Affine copyToPicture{
        static_cast<float>(sprite.pixelWidth) / static_cast<float>(copy->w),  0, 0,
        static_cast<float>(sprite.pixelHeight) / static_cast<float>(copy->h), 0, 0};
    const Affine toDrawing = pixelsToDrawing(sprite, s.flipX, s.flipY) * copyToPicture;
    SDL_Rect last{0, 0, 0, 0};
    for (const Signature::Piece& piece : wanted_.pieces) {
        const SDL_Surface* shape = assets.pixels(*piece.shape);
        if (!shape)
            continue;
        const Affine shapeFromDrawing = pixelsToDrawing(*piece.shape, false, false).inverse();
        // Read from right to left: copy pixel to the sprite's drawing space, to the mask's drawing
        // space, to mask pixel. The sprite's flips are already in the first step.
        last = cutOut(*copy, *shape, shapeFromDrawing * piece.toShape * toDrawing);
    }
    // Every piece was cut again into the copy, but the earlier ones match what the texture already
    // holds. A mask removed, moved or inserted before the others fails this test and takes the
    // full rebuild.
    if (e.texture && e.signature.sameWith(wanted_, 1)) {
        // Only the new bite's rectangle changed: a bite then costs the copy
        // of that rectangle, not a whole new texture.
        if (last.w > 0 && last.h > 0) {
            const auto* at =
                static_cast<const std::uint8_t*>(copy->pixels) + last.y * copy->pitch + last.x * 4;
            SDL_UpdateTexture(e.texture, &last, at, copy->pitch);
            textureChanged();
        }
    } else {
        if (e.texture)
            destroyTexture(e.texture);
        e.texture = makeTexture(r, copy);
    }
    SDL_FreeSurface(copy);
    e.signature = wanted_;
    return e.texture;
}

void SpriteCuts::prepare(const Sprite& sprite, Assets& assets) {
    // Allows one decode between two endFrame() calls; a sprite already tried at this scale returns
    // early and leaves the turn to another.
    if (preparedThisFrame_ || assets.pixelsTried(sprite, assets.drawScale()))
        return;
    assets.pixels(sprite, assets.drawScale());
    preparedThisFrame_ = true;
}

void SpriteCuts::endFrame() {
    preparedThisFrame_ = false;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (!it->second.used) {
            if (it->second.texture)
                destroyTexture(it->second.texture);
            // erase answers the next iterator, so only the other branch steps forward.
            it = entries_.erase(it);
        } else {
            it->second.used = false;
            ++it;
        }
    }
}

void SpriteCuts::clear() {
    for (auto& [renderer, e] : entries_)
        if (e.texture)
            destroyTexture(e.texture);
    entries_.clear();
}

}  // namespace engine
