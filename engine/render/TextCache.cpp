/*
 * Turns texts into textures and keeps them in a map keyed by text, font, pixel size, wrap width
 * and alignment. get stamps the entry it finds or makes with the current frame number, and
 * endFrame advances that number and now and then drops entries whose stamp is too old. A returned
 * entry stays valid until such a sweep or clear removes it.
 */
#include "engine/render/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/core/Log.h"
#include "engine/render/Textures.h"

namespace engine {
namespace {
// Sweeps fall on multiples of 60, so an unused entry goes 121 to 180 frames after its last use.
constexpr std::uint64_t kKeepFrames = 120;
constexpr std::uint64_t kSweepEvery = 60;
}  // namespace

TextCache::~TextCache() {
    // SDL textures belong to their renderer, so the cache has to be emptied while that renderer
    // still exists.
    clear();
}

void TextCache::clear() {
    for (auto& [key, e] : entries_)
        if (e.texture)
            destroyTexture(e.texture);
    entries_.clear();
}

const TextCache::Entry* TextCache::get(SDL_Renderer* r, TTF_Font* font, int pixelSize,
                                       std::string_view text, int wrapWidth, TextAlign align) {
    if (!r || !font || text.empty())
        return nullptr;
    // A lookup by view copies no string when the text is already cached.
    const KeyView view{text, font, pixelSize, wrapWidth, static_cast<int>(align)};
    if (auto it = entries_.find(view); it != entries_.end()) {
        it->second.lastUsed = frame_;
        // A failed render is kept too, with a null texture, so it is not retried and logged again
        // each frame.
        return it->second.texture ? &it->second : nullptr;
    }
    // SDL_ttf wants a terminated string, which a string_view does not promise.
    const std::string owned(text);
    // Alignment is state held by the font, so it is set before each render.
    TTF_SetFontWrappedAlign(font, align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                  : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                              : TTF_WRAPPED_ALIGN_CENTER);
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* s = wrapWidth > 0 ? TTF_RenderUTF8_Blended_Wrapped(font, owned.c_str(), white,
                                                                    static_cast<Uint32>(wrapWidth))
                                   : TTF_RenderUTF8_Blended(font, owned.c_str(), white);
    Entry e;
    e.lastUsed = frame_;
    if (s) {
        e.texture = makeTexture(r, s);
        e.w = s->w;
        e.h = s->h;
        SDL_FreeSurface(s);
    } else {
        log::error("text \"" + owned + "\": " + TTF_GetError());
    }
    auto [it, inserted] =
        entries_.emplace(Key{owned, font, pixelSize, wrapWidth, static_cast<int>(align)}, e);
    return it->second.texture ? &it->second : nullptr;
}

void TextCache::endFrame() {
    ++frame_;
    if (frame_ % kSweepEvery != 0)
        return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            if (it->second.texture)
                destroyTexture(it->second.texture);
            // erase returns the next entry, which keeps the loop valid after a removal.
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
