// The few SDL drawing calls every pass shares: tinting, a textured rectangle
// centred on a point and turned, and where a world-space picture through a
// matrix lands on screen.
#pragma once

#include <SDL.h>

#include <cmath>
#include <optional>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/ScreenView.h"
#include "engine/render/Sprite.h"
#include "engine/render/Textures.h"

namespace engine {

inline Uint8 toByte(float channel) {
    const float c = channel < 0 ? 0 : (channel > 1 ? 1 : channel);
    return static_cast<Uint8>(c * 255.0f + 0.5f);
}

inline SDL_Color toSdl(Color c) {
    return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
}

inline void tint(SDL_Texture* t, Color c) {
    SDL_SetTextureColorMod(t, toByte(c.r), toByte(c.g), toByte(c.b));
    SDL_SetTextureAlphaMod(t, toByte(c.a));
}

/// A plain-colour sprite's whole picture over `dst`, tinted, as a filled
/// rectangle; false (nothing drawn) for any other sprite.
inline bool fillPlain(DrawList& out, const Sprite& s, Color c, const SDL_FRect* dst) {
    if (!s.plain)
        return false;
    auto channel = [](std::uint32_t argb, int shift, float by) {
        return toByte(static_cast<float>((argb >> shift) & 0xffu) / 255.0f * by);
    };
    out.fill({channel(s.plainArgb, 16, c.r), channel(s.plainArgb, 8, c.g),
              channel(s.plainArgb, 0, c.b), channel(s.plainArgb, 24, c.a)},
             dst);
    return true;
}

/// A texture (or part of it) as a w x h pixel rectangle centred on a screen
/// point, turned clockwise on screen by `screenDegrees`.
inline void drawCentered(DrawList& out, SDL_Texture* t, const SDL_Rect* src, Vec2 center, float w,
                         float h, float screenDegrees, int flip, DrawStyle style = {}) {
    out.copy(t, src, {center.x - w / 2, center.y - h / 2, w, h}, screenDegrees,
             static_cast<SDL_RendererFlip>(flip), style);
}

/// Where a picture of the world lands on screen: its centre, size in
/// pixels, clockwise screen turn and flips.
struct ScreenQuad {
    Vec2 center;
    float w = 0, h = 0;
    float screenDegrees = 0;
    int flip = SDL_FLIP_NONE;
};

/// A w x h world-unit picture centred on the origin of a drawing matrix
/// (local drawing space -> world); nothing when wholly off the viewport.
inline std::optional<ScreenQuad> placeInWorld(const ScreenView& view, const Affine& m, float w,
                                              float h, bool flipX, bool flipY) {
    const Vec2 center = view.toScreen({m.tx, m.ty});
    const Vec2 s = m.scale();
    const float pw = w * std::abs(s.x) * view.ppu, ph = h * std::abs(s.y) * view.ppu;
    if (pw < 0.01f || ph < 0.01f || !view.touches(center, (pw + ph) * 0.5f))
        return std::nullopt;
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    if (s.y < 0)  // a mirrored matrix: turned half round and flipped upside down
        flip ^= SDL_FLIP_VERTICAL;
    // World angles turn anticlockwise, the screen's clockwise.
    return ScreenQuad{center, pw, ph, -m.rotationDegrees(), flip};
}

inline void drawQuad(DrawList& out, SDL_Texture* t, const ScreenQuad& q, DrawStyle style = {}) {
    drawCentered(out, t, nullptr, q.center, q.w, q.h, q.screenDegrees, q.flip, style);
}

}  // namespace engine
