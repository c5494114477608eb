#include "engine/render/Textures.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "engine/render/Sprite.h"

namespace engine {
namespace {

/// The renderer last asked about and its answers: asked once per renderer,
/// not once per sprite.
struct RendererFacts {
    SDL_Renderer* renderer = nullptr;
    bool software = false;
};

RendererFacts& cachedFacts() {
    static RendererFacts facts;
    return facts;
}

const RendererFacts& factsOf(SDL_Renderer* renderer) {
    RendererFacts& facts = cachedFacts();
    if (facts.renderer == renderer)
        return facts;
    facts = RendererFacts{renderer};
    SDL_RendererInfo info{};
    if (renderer && SDL_GetRendererInfo(renderer, &info) == 0)
        facts.software = info.name && std::strcmp(info.name, "software") == 0;
    return facts;
}

std::uint64_t& changeCount() {
    static std::uint64_t count = 0;
    return count;
}

}  // namespace

void forgetRenderer(SDL_Renderer* renderer) {
    if (cachedFacts().renderer == renderer)
        cachedFacts() = RendererFacts{};
}

bool drawsInSoftware(SDL_Renderer* renderer) {
    return factsOf(renderer).software;
}

SDL_Texture* makeTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
    if (!renderer || !surface)
        return nullptr;
    // Kept in the decoded byte order: SDL 2.26's software renderer blends it
    // as fast as its own ARGB (a converted copy drew the menu a third slower
    // and cost a pass over every picture), and a GPU takes it as it is.
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, surface);
    if (t)
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

void OpaqueEdges::addRow(const Uint32* argb, int y) {
    if (margin_ < 0)
        return;
    const int fromTopOrBottom = std::min(y, h_ - 1 - y);
    // Only pixels deeper than the margin found so far can widen it.
    for (int x = margin_; x < w_ - margin_; ++x) {
        if ((argb[x] & 0xff000000u) == 0xff000000u)
            continue;
        const int depth = std::min({x, w_ - 1 - x, fromTopOrBottom}) + 1;
        margin_ = std::max(margin_, depth);
        if (8 * margin_ >= std::min(w_, h_)) {
            margin_ = -1;  // see-through well inside: a sprite, not a backdrop
            return;
        }
    }
}

int seeThroughMargin(SDL_Surface* surface) {
    if (!surface)
        return -1;
    const SDL_PixelFormat* f = surface->format;
    if (!f->Amask)
        return f->palette == nullptr ? 0 : -1;  // a palette may hold a see-through entry
    if (f->format != SDL_PIXELFORMAT_ARGB8888)
        return -1;
    if (SDL_MUSTLOCK(surface))
        SDL_LockSurface(surface);
    OpaqueEdges edges(surface->w, surface->h);
    for (int y = 0; y < surface->h && edges.margin() >= 0; ++y)
        edges.addRow(
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                            static_cast<std::ptrdiff_t>(y) * surface->pitch),
            y);
    if (SDL_MUSTLOCK(surface))
        SDL_UnlockSurface(surface);
    return edges.margin();
}

void destroyTexture(SDL_Texture* texture) {
    if (!texture)
        return;
    SDL_DestroyTexture(texture);
    ++changeCount();
}

void textureChanged() {
    ++changeCount();
}

std::uint64_t textureChanges() {
    return changeCount();
}

std::optional<Uint32> plainColour(SDL_Surface* surface) {
    // Larger pictures are pictures of something; scanning them is not worth it.
    constexpr int kMostPixels = 256 * 256;
    if (!surface || surface->w <= 0 || surface->h <= 0 || surface->w * surface->h > kMostPixels)
        return std::nullopt;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb)
        return std::nullopt;
    const Uint32 first = *static_cast<const Uint32*>(argb->pixels);
    bool same = true;
    for (int y = 0; y < argb->h && same; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                          y * argb->pitch);
        same = std::all_of(row, row + argb->w, [first](Uint32 p) { return p == first; });
    }
    SDL_FreeSurface(argb);
    return same ? std::optional<Uint32>(first) : std::nullopt;
}

SDL_Rect textureRect(const Sprite& s, SDL_Rect picture) {
    if (s.textureWidth <= 0 || s.textureHeight <= 0 || s.pixelWidth <= 0 || s.pixelHeight <= 0)
        return picture;
    // Both edges scaled, so neighbouring parts still meet.
    auto scale = [](int v, int texture, int full) {
        return static_cast<int>(std::lround(static_cast<double>(v) * texture / full));
    };
    const int x0 = scale(picture.x, s.textureWidth, s.pixelWidth);
    const int y0 = scale(picture.y, s.textureHeight, s.pixelHeight);
    const int x1 = scale(picture.x + picture.w, s.textureWidth, s.pixelWidth);
    const int y1 = scale(picture.y + picture.h, s.textureHeight, s.pixelHeight);
    return {x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
}

}  // namespace engine
