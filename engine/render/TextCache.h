// Rendered texts kept as textures, so a label that does not change is turned
// into pixels once, not every frame. Texts are rendered white and tinted when
// drawn, so a colour tween makes no new textures either. Entries unused for a
// while are let go (a counting label leaves no trail of old numbers).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/ui/Text.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class TextCache {
  public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        std::uint64_t lastUsed = 0;
    };

    ~TextCache();
    /// The texture of a text in a font at a pixel size, wrapped at a width in
    /// pixels (0: no wrapping) with its lines aligned. Null for an empty text.
    const Entry* get(SDL_Renderer* r, TTF_Font* font, int pixelSize, std::string_view text,
                     int wrapWidth, TextAlign align);
    /// Lets go of entries unused for a while; call once a frame.
    void endFrame();
    void clear();
    std::size_t size() const { return entries_.size(); }

  private:
    struct Key {
        std::string text;
        const TTF_Font* font;
        int pixelSize, wrapWidth, align;
    };
    struct KeyView {
        std::string_view text;
        const TTF_Font* font;
        int pixelSize, wrapWidth, align;
    };
    struct Less {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            if (a.font != b.font)
                return a.font < b.font;
            if (a.pixelSize != b.pixelSize)
                return a.pixelSize < b.pixelSize;
            if (a.wrapWidth != b.wrapWidth)
                return a.wrapWidth < b.wrapWidth;
            if (a.align != b.align)
                return a.align < b.align;
            return std::string_view(a.text) < std::string_view(b.text);
        }
    };
    std::map<Key, Entry, Less> entries_;
    std::uint64_t frame_ = 1;
};

}  // namespace engine
