/*
 * Paints a strip and two cards in software and hands them out as sprites whose textures are kept
 * until the screen size changes. adLayout turns a screen size into pixel rectangles; the drawing
 * functions and the area functions both start from it, so a picture and the rectangle it is shown
 * in agree. Each drawing function fills a Canvas covering just its part of the screen, then turns
 * it into a texture. The public accessors call fitScreen before drawing, because it drops outdated
 * pictures and sets the size that the drawing and the rectangles depend on.
 */
#include "engine/ads/AdPictures.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/platform/Assets.h"
#include "engine/render/Renderer.h"
#include "engine/render/Textures.h"

namespace engine::ads {
namespace {

// Soft pastels with one warm outline colour, like the rest of the game.
constexpr Color kOutline{0.357f, 0.227f, 0.294f, 1};  // #5b3a4b
constexpr Color kCream{1.0f, 0.965f, 0.914f, 1};      // #fff6e9
constexpr Color kMint{0.75f, 0.93f, 0.87f, 1};        // #bfeede
constexpr Color kPink{1.0f, 0.70f, 0.78f, 1};         // #ffb3c7
constexpr Color kSky{0.66f, 0.85f, 0.96f, 1};         // #a9d8f5
constexpr Color kYellow{1.0f, 0.89f, 0.54f, 1};       // #ffe28a
constexpr Color kWhite{1, 1, 1, 1};

/// A straight-alpha picture of one part of the screen, drawn with signed
/// distances so every edge is smooth. Drawing calls take screen pixels.
class Canvas {
  public:
    // Coordinates passed in later are screen pixels; ox_ and oy_ shift them into this buffer.
    // Pixels start as zero, fully transparent, so whatever is left unpainted shows the screen
    // behind.
    explicit Canvas(const PixelArea& area)
        : ox_(area.x),
          oy_(area.y),
          w_(area.w),
          h_(area.h),
          px_(static_cast<std::size_t>(area.w) * area.h, 0) {}

    /// Paints `c` where sd(x, y) < 0, over what is there. `sd` must be a true
    /// distance (it never changes faster than the point moves), so a pixel's
    /// distance tells how many pixels after it are wholly inside or outside:
    /// only the pixels along an edge are worked out one by one.
    template <class Sd>
    void paint(float x0, float y0, float x1, float y1, Color c, Sd sd) {
        // The box limits the work and is clipped to the canvas, so writes stay in bounds. One
        // extra pixel on every side leaves room for the soft edge; a box wholly outside gives
        // empty loops.
        const int ix0 = std::max(0, static_cast<int>(std::floor(x0)) - ox_ - 1);
        const int iy0 = std::max(0, static_cast<int>(std::floor(y0)) - oy_ - 1);
        const int ix1 = std::min(w_ - 1, static_cast<int>(std::ceil(x1)) - ox_ + 1);
        const int iy1 = std::min(h_ - 1, static_cast<int>(std::ceil(y1)) - oy_ + 1);
        const Uint32 solid = pack(c.r, c.g, c.b, 1);
        for (int y = iy0; y <= iy1; ++y)
            for (int x = ix0; x <= ix1;) {
                // Distances are measured at the pixel's centre, hence the half. Negative is
                // inside, and the band from -0.5 to 0.5 is where the edge crosses the pixel.
                const float d = sd(x + ox_ + 0.5f, y + oy_ + 0.5f);
                if (d >= 0.5f) {
                    // With d = 3.2 this skips 1 + 2 = 3 pixels: the third is still at least 1.2
                    // away, the next may be only 0.2 away and must be measured. The 1 guarantees
                    // progress.
                    x += 1 + static_cast<int>(d - 0.5f);
                } else if (d <= -0.5f) {
                    // With d = -4.2 the run reaches 3 pixels further, where the distance is at
                    // most -1.2, so all of it is fully covered.
                    const int end = std::min(ix1, x + static_cast<int>(-0.5f - d));
                    // An opaque colour can overwrite the whole run at once; a translucent one has
                    // to mix with each pixel beneath it.
                    if (c.a >= 1) {
                        Uint32* row = &px_[static_cast<std::size_t>(y) * w_];
                        std::fill(row + x, row + end + 1, solid);
                        x = end + 1;
                    } else {
                        for (; x <= end; ++x)
                            blend(x, y, c, 1);
                    }
                } else {
                    // Coverage falls linearly across the edge: d = -0.5 gives 1, d = 0 gives a
                    // half, d = 0.5 gives 0.
                    blend(x, y, c, 0.5f - d);
                    ++x;
                }
            }
    }

    void rect(ScreenRect r, Color c) {
        paint(r.x, r.y, r.x + r.w, r.y + r.h, c,
              [r](float x, float y) { return roundedBox(x, y, r, 0); });
    }

    // The whole shape is painted in the outline colour, then a smaller one in the fill on top.
    // Shrinking the inner radius by the outline's width keeps the border equally thick round the
    // corners; it stops at 0 when the outline is wider than the radius.
    void roundedRect(ScreenRect r, float radius, Color fill, float outline) {
        paint(r.x, r.y, r.x + r.w, r.y + r.h, kOutline,
              [=](float x, float y) { return roundedBox(x, y, r, radius); });
        const ScreenRect in{r.x + outline, r.y + outline, r.w - 2 * outline, r.h - 2 * outline};
        paint(in.x, in.y, in.x + in.w, in.y + in.h, fill, [=](float x, float y) {
            return roundedBox(x, y, in, std::max(0.0f, radius - outline));
        });
    }

    void circle(float cx, float cy, float r, Color c) {
        paint(cx - r, cy - r, cx + r, cy + r, c,
              [=](float x, float y) { return length(x - cx, y - cy) - r; });
    }

    void line(float ax, float ay, float bx, float by, float width, Color c) {
        const float h = width / 2;
        paint(std::min(ax, bx) - h, std::min(ay, by) - h, std::max(ax, bx) + h,
              std::max(ay, by) + h, c, [=](float x, float y) {
                  const float dx = bx - ax, dy = by - ay;
                  const float len2 = dx * dx + dy * dy;
                  // t is the nearest point on the segment, 0 at a and 1 at b. Clamping it gives
                  // round ends, and a segment of no length becomes a dot instead of dividing by
                  // zero.
                  const float t =
                      len2 > 0 ? std::clamp(((x - ax) * dx + (y - ay) * dy) / len2, 0.0f, 1.0f) : 0;
                  return length(x - (ax + t * dx), y - (ay + t * dy)) - h;
              });
    }

    /// A balloon with its shine and string, for the pictures' friendly face.
    void balloon(float cx, float cy, float r, Color c, float outline) {
        // The string goes first so that the balloon covers its upper end. It hangs down to 2.4
        // radii below the centre, which the picture's area must leave room for.
        line(cx, cy + r, cx + r * 0.15f, cy + r * 2.4f, outline * 0.6f, kOutline);
        circle(cx, cy, r + outline, kOutline);
        circle(cx, cy, r, c);
        circle(cx - r * 0.35f, cy - r * 0.35f, r * 0.22f, Color{1, 1, 1, 0.55f});
    }

    /// Text centred on (cx, cy); skipped when the font is missing.
    void text(TTF_Font* font, const std::string& s, float cx, float cy, Color c) {
        if (!font)
            return;
        // The glyphs are rendered white because only their alpha is used, as coverage for c.
        SDL_Surface* raw = TTF_RenderUTF8_Blended(font, s.c_str(), SDL_Color{255, 255, 255, 255});
        if (!raw)
            return;
        // RGBA32 fixes the byte order in memory on every platform, so alpha is the fourth byte of
        // each pixel below. Rows are stepped by pitch, which may be larger than four times the
        // width.
        SDL_Surface* t = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
        if (!t)
            return;
        const int ox = static_cast<int>(cx - t->w / 2.0f) - ox_;
        const int oy = static_cast<int>(cy - t->h / 2.0f) - oy_;
        SDL_LockSurface(t);
        for (int y = 0; y < t->h; ++y) {
            const auto* row = static_cast<const Uint8*>(t->pixels) + y * t->pitch;
            for (int x = 0; x < t->w; ++x) {
                const int px = ox + x, py = oy + y;
                // Text bypasses paint and its clipping, so each pixel is checked here; text too
                // wide for the canvas is cut off.
                if (px >= 0 && py >= 0 && px < w_ && py < h_ && row[x * 4 + 3] > 0)
                    blend(px, py, c, row[x * 4 + 3] / 255.0f);
            }
        }
        SDL_UnlockSurface(t);
        SDL_FreeSurface(t);
    }

    SDL_Texture* toTexture(SDL_Renderer* renderer) {
        // The surface borrows px_ rather than copying it, so it must not outlive the canvas, and
        // freeing it leaves the pixels alone.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px_.data(), w_, h_, 32, w_ * 4,
                                                            SDL_PIXELFORMAT_ARGB8888);
        if (!s)
            return nullptr;
        SDL_Texture* t = makeTexture(renderer, s);
        SDL_FreeSurface(s);
        return t;
    }

  private:
    static Uint8 to8(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); }

    // Signed distance to a box with rounded corners, negative inside. For a 100 by 40 box with
    // radius 10, the centre gives qx = -40 and qy = -10, so the result is -10 - 10 = -20, the
    // distance to the nearest side.
    static float roundedBox(float x, float y, ScreenRect r, float radius) {
        const float cx = r.x + r.w / 2, cy = r.y + r.h / 2;
        const float qx = std::abs(x - cx) - (r.w / 2 - radius);
        const float qy = std::abs(y - cy) - (r.h / 2 - radius);
        // Only the corners need a square root.
        const float outside = qx > 0 && qy > 0 ? length(qx, qy) : std::max({qx, qy, 0.0f});
        return outside + std::min(std::max(qx, qy), 0.0f) - radius;
    }

    /// std::hypot guards against overflow that screen distances never reach,
    /// and costs several times as much.
    static float length(float x, float y) { return std::sqrt(x * x + y * y); }

    static Uint32 pack(float r, float g, float b, float a) {
        // Each byte is widened before shifting; as a plain int, a large alpha shifted by 24 would
        // run into the sign bit.
        return Uint32{to8(a)} << 24 | Uint32{to8(r)} << 16 | Uint32{to8(g)} << 8 | Uint32{to8(b)};
    }
    static float channel(Uint32 p, int shift) {
        return static_cast<float>((p >> shift) & 0xff) / 255;
    }

    /// Source-over with straight alpha, into 32-bit ARGB.
    void blend(int x, int y, Color c, float cover) {
        // Coordinates are not checked here; callers clip first.
        Uint32& d = px_[static_cast<std::size_t>(y) * w_ + x];
        const float sa = c.a * cover;
        if (sa >= 1) {  // most of a shape: it simply replaces what is there
            d = pack(c.r, c.g, c.b, 1);
            return;
        }
        const float da = channel(d, 24);
        const float oa = sa + da * (1 - sa);
        if (oa <= 0)
            return;
        // Stored colours are not multiplied by alpha, so both sides are weighted and the sum
        // divided by the new alpha. Half-covered white over an empty pixel stays pure white at
        // alpha 0.5, which avoids dark fringes; over opaque black it becomes mid grey.
        const float keep = da * (1 - sa);
        d = pack((c.r * sa + channel(d, 16) * keep) / oa, (c.g * sa + channel(d, 8) * keep) / oa,
                 (c.b * sa + channel(d, 0) * keep) / oa, oa);
    }

    int ox_, oy_, w_, h_;
    std::vector<Uint32> px_;  ///< ARGB, the renderer's own format
};

/// Whole pixels around a rectangle, with `margin` more on every side.
PixelArea pixelsAround(ScreenRect r, float margin, int screenW, int screenH) {
    // Rounds outwards, so partly covered pixels are included, then clips to the screen. The size
    // is kept to at least 1 by 1, so a canvas is never empty.
    const int x0 = std::max(0, static_cast<int>(std::floor(r.x - margin)));
    const int y0 = std::max(0, static_cast<int>(std::floor(r.y - margin)));
    const int x1 = std::min(screenW, static_cast<int>(std::ceil(r.x + r.w + margin)));
    const int y1 = std::min(screenH, static_cast<int>(std::ceil(r.y + r.h + margin)));
    return {x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
}

/// How far the banner's picture reaches below its strip (the balloons' strings).
constexpr float kBannerOverhang = 0.08f;

PixelArea bannerArea(int w, int h) {
    const ScreenRect b = adLayout(w, h).banner;
    return pixelsAround({b.x, b.y, b.w, b.h * (1 + kBannerOverhang)}, 2, w, h);
}

PixelArea cardArea(int w, int h) {
    return pixelsAround(adLayout(w, h).card, 2, w, h);
}

SDL_Texture* drawBanner(Engine& e, int w, int h) {
    const AdLayout l = adLayout(w, h);
    Canvas c(bannerArea(w, h));
    const float line = std::max(2.0f, h / 240.0f);
    c.rect(l.banner, kMint);
    c.rect({0, l.banner.y + l.banner.h - line, static_cast<float>(w), line}, kOutline);
    const float r = l.banner.h * 0.26f;
    // This balloon's string ends at 0.4 + 2.4 * 0.26 = 1.024 strip heights, below the strip but
    // within the 1.08 that bannerArea allows. Moving or enlarging the balloons may need a larger
    // overhang.
    c.balloon(l.banner.h * 0.7f, l.banner.h * 0.4f, r, kPink, line);
    c.balloon(l.banner.h * 1.3f, l.banner.h * 0.36f, r, kYellow, line);
    c.text(e.assets().font("fonts/main", static_cast<int>(l.banner.h * 0.42f)), "Test banner",
           w / 2.0f, l.banner.h / 2.0f, kOutline);
    return c.toTexture(e.renderer().sdl());
}

/// The card and its close button; the dimmed screen around it is a tinted
/// full-screen fill, not part of the picture.
SDL_Texture* drawCard(Engine& e, int w, int h, bool rewarded) {
    const AdLayout l = adLayout(w, h);
    Canvas c(cardArea(w, h));
    const float outline = std::max(3.0f, h / 110.0f);
    c.roundedRect(l.card, h * 0.05f, kCream, outline);
    const float cx = l.card.x + l.card.w / 2;
    const float top = l.card.y;
    c.text(e.assets().font("fonts/main", static_cast<int>(h * 0.065f)),
           rewarded ? "Test rewarded advertisement" : "Test advertisement", cx,
           top + l.card.h * 0.14f, kOutline);
    const float r = h * 0.085f;
    const float by = top + l.card.h * 0.42f;
    c.balloon(cx - r * 2.6f, by + r * 0.3f, r, kPink, outline);
    c.balloon(cx, by - r * 0.2f, r * 1.15f, kSky, outline);
    c.balloon(cx + r * 2.6f, by + r * 0.3f, r, kYellow, outline);
    c.text(e.assets().font("fonts/main", static_cast<int>(h * 0.04f)),
           "A pretend advertisement from the built-in network", cx, top + l.card.h * 0.86f,
           kOutline);

    // The close button: big, high-contrast, always there from the first frame.
    const float ccx = l.close.x + l.close.w / 2, ccy = l.close.y + l.close.h / 2;
    const float cr = l.closeRadius;
    // The slightly larger white disc leaves a ring around the dark one, setting the button off
    // from whatever it overlaps.
    c.circle(ccx, ccy, cr + outline, kWhite);
    c.circle(ccx, ccy, cr, kOutline);
    const float arm = cr * 0.42f, stroke = cr * 0.28f;
    c.line(ccx - arm, ccy - arm, ccx + arm, ccy + arm, stroke, kWhite);
    c.line(ccx - arm, ccy + arm, ccx + arm, ccy - arm, stroke, kWhite);
    return c.toTexture(e.renderer().sdl());
}

// The texture may be null when drawing failed; the accessors test for that afterwards, and a later
// call tries again.
void setPicture(Sprite& s, const char* name, SDL_Texture* t, const PixelArea& area) {
    s.name = name;
    s.texture = t;
    s.pixelWidth = area.w;
    s.pixelHeight = area.h;
}

}  // namespace

AdLayout adLayout(int width, int height) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    AdLayout l;
    l.banner = {0, 0, w, std::max(36.0f, std::round(h * 0.09f))};
    // The second limit matters on wide screens: 1280 by 720 gives 1126.4, the 88 percent, while
    // 2400 by 1080 is held to 1728.
    const float cw = std::min(w * 0.88f, h * 1.6f), ch = h * 0.84f;
    l.card = {(w - cw) / 2, (h - ch) / 2, cw, ch};
    // At least a world unit across (a tenth of the screen height).
    l.closeRadius = std::max(32.0f, h * 0.065f);
    // The centre lies 1.35 radii in from the card's top and right edges, so the circle stays
    // inside the card. The square around it reaches 1.5 radii and therefore sticks out past those
    // edges by 0.15.
    const float cx = l.card.x + l.card.w - l.closeRadius * 1.35f;
    const float cy = l.card.y + l.closeRadius * 1.35f;
    const float reach = l.closeRadius * 1.5f;  // a little beyond the drawn circle
    l.close = {cx - reach, cy - reach, 2 * reach, 2 * reach};
    return l;
}

// Answers the texture's whole-pixel area, overhang and margin included, not the bare strip of the
// layout. It uses the size last stored by fitScreen, so it is meaningful only once a picture has
// been requested.
ScreenRect AdPictures::bannerRect() const {
    const PixelArea a = bannerArea(width_, height_);
    return {static_cast<float>(a.x), static_cast<float>(a.y), static_cast<float>(a.w),
            static_cast<float>(a.h)};
}

ScreenRect AdPictures::cardRect() const {
    const PixelArea a = cardArea(width_, height_);
    return {static_cast<float>(a.x), static_cast<float>(a.y), static_cast<float>(a.w),
            static_cast<float>(a.h)};
}

Color AdPictures::dimming() {
    return Color{kOutline.r, kOutline.g, kOutline.b, 0.6f};
}

AdPictures::~AdPictures() {
    release();
}

// Sprites are reset in place, so a pointer handed out earlier still points at a member but no
// longer at its picture. Zeroing the size makes the next fitScreen store the real one again.
void AdPictures::release() {
    for (Sprite* s : {&banner_, &card_, &rewardedCard_}) {
        if (s->texture)
            destroyTexture(s->texture);
        *s = Sprite{};
    }
    width_ = height_ = 0;
}

void AdPictures::fitScreen(Engine& engine) {
    const int w = engine.camera().screenWidth(), h = engine.camera().screenHeight();
    if (w == width_ && h == height_)
        return;
    release();
    width_ = w;
    height_ = h;
}

// Makes at most one missing picture per call, which lets the caller spread the drawing out. True
// means one was made; false means nothing was wanted, there is no renderer, or the attempt failed.
bool AdPictures::makeWanted(Engine& engine) {
    if (!engine.renderer().sdl())
        return false;
    fitScreen(engine);
    if (wantBanner_ && !banner_.texture)
        return banner(engine) != nullptr;
    if (wantCard_ && !card_.texture)
        return card(engine, false) != nullptr;
    if (wantRewardedCard_ && !rewardedCard_.texture)
        return card(engine, true) != nullptr;
    return false;
}

const Sprite* AdPictures::banner(Engine& engine) {
    if (!engine.renderer().sdl())
        return nullptr;
    fitScreen(engine);
    if (!banner_.texture)
        setPicture(banner_, "ads/banner", drawBanner(engine, width_, height_),
                   bannerArea(width_, height_));
    return banner_.texture ? &banner_ : nullptr;
}

const Sprite* AdPictures::card(Engine& engine, bool rewarded) {
    if (!engine.renderer().sdl())
        return nullptr;
    fitScreen(engine);
    // The two cards differ in their heading, so each has its own cached sprite.
    Sprite& s = rewarded ? rewardedCard_ : card_;
    if (!s.texture)
        setPicture(s, rewarded ? "ads/rewarded" : "ads/card",
                   drawCard(engine, width_, height_, rewarded), cardArea(width_, height_));
    return s.texture ? &s : nullptr;
}

}  // namespace engine::ads
