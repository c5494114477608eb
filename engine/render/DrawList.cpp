/*
 * Records drawing calls and later replays them or compares them with another list. begin empties
 * the list, the drawing calls append commands, and submit walks these in order, setting each
 * texture up as it was recorded. The vertices and indices of all geometry calls share two arrays,
 * in which each command keeps its start and count. Textures are held as plain pointers, so they
 * must stay alive until submit has run.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

#include "engine/render/Textures.h"

namespace engine {
namespace {

bool sameColour(SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool sameRect(const SDL_FRect& a, const SDL_FRect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool sameVertex(const SDL_Vertex& a, const SDL_Vertex& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y &&
           sameColour(a.color, b.color) && a.tex_coord.x == b.tex_coord.x &&
           a.tex_coord.y == b.tex_coord.y;
}

}  // namespace

// Compares only the fields the operation uses. Geometry is judged here by texture and counts
// alone; sameAs goes on to compare the vertices and indices themselves.
bool DrawList::Command::operator==(const Command& o) const {
    if (op != o.op)
        return false;
    switch (op) {
        case Op::Clear:
            return sameColour(colour, o.colour);
        case Op::Fill:
            return whole == o.whole && sameColour(colour, o.colour) &&
                   (whole || sameRect(dst, o.dst));
        case Op::Copy:
            return texture == o.texture && opaque == o.opaque && sameRect(dst, o.dst) &&
                   hasSource == o.hasSource && (!hasSource || SDL_RectEquals(&src, &o.src)) &&
                   degrees == o.degrees && flip == o.flip;
        case Op::Geometry:
            return texture == o.texture && vertexCount == o.vertexCount &&
                   indexCount == o.indexCount;
    }
    return false;
}

void DrawList::begin(SDL_Renderer* renderer, int w, int h) {
    // The software check is made again only when the renderer changes; its answer steers the
    // scaling chosen in copy.
    if (renderer != renderer_)
        software_ = drawsInSoftware(renderer);
    renderer_ = renderer;
    w_ = w;
    h_ = h;
    commands_.clear();
    vertices_.clear();
    indices_.clear();
}

// Takes a snapshot, so a texture tinted red for one copy and blue for the next keeps both tints in
// the list. Without a texture the defaults stand.
DrawList::TextureState DrawList::stateOf(SDL_Texture* t) const {
    TextureState s;
    s.texture = t;
    if (!t)
        return s;
    SDL_GetTextureColorMod(t, &s.r, &s.g, &s.b);
    SDL_GetTextureAlphaMod(t, &s.a);
    SDL_GetTextureBlendMode(t, &s.blend);
    SDL_GetTextureScaleMode(t, &s.scale);
    return s;
}

void DrawList::clear(SDL_Color colour) {
    Command c{Op::Clear};
    c.colour = colour;
    commands_.push_back(c);
}

void DrawList::fill(SDL_Color colour, const SDL_FRect* dst) {
    Command c{Op::Fill};
    c.colour = colour;
    c.whole = dst == nullptr;
    if (dst)
        c.dst = *dst;
    commands_.push_back(c);
}

void DrawList::copy(SDL_Texture* t, const SDL_Rect* src, const SDL_FRect& dst, double degrees,
                    SDL_RendererFlip flip, DrawStyle style) {
    if (!t)
        return;
    Command c{Op::Copy};
    c.texture = stateOf(t);
    c.dst = dst;
    c.hasSource = src != nullptr;
    if (src)
        c.src = *src;
    c.degrees = degrees;
    c.flip = flip;
    // SDL's software renderer turns smoothly several times slower than by
    // the nearest pixel.
    if (style.nearest || (software_ && (degrees != 0 || flip != SDL_FLIP_NONE)))
        c.texture.scale = SDL_ScaleModeNearest;
    // Kept beside the recorded blend mode, not in its place, because submit needs that mode to put
    // the texture back.
    c.opaque = style.opaque;
    commands_.push_back(c);
}

void DrawList::geometry(SDL_Texture* t, const SDL_Vertex* vertices, int vertexCount,
                        const int* indices, int indexCount) {
    if (vertexCount <= 0 || indexCount <= 0)
        return;
    Command c{Op::Geometry};
    c.texture = stateOf(t);
    // Offsets, not pointers, since the arrays may move as they grow. After a first call with 4
    // vertices and 6 indices, the next starts at 4 and 6; its index values stay as given, because
    // submit hands SDL the address of the call's own first vertex.
    c.firstVertex = static_cast<int>(vertices_.size());
    c.vertexCount = vertexCount;
    c.firstIndex = static_cast<int>(indices_.size());
    c.indexCount = indexCount;
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    indices_.insert(indices_.end(), indices, indices + indexCount);
    commands_.push_back(c);
}

void DrawList::apply(const TextureState& s,
                     std::vector<std::pair<SDL_Texture*, SDL_ScaleMode>>& changed) const {
    SDL_Texture* t = s.texture;
    if (!t)
        return;
    // Tint and blending are taken into each call as it is queued; scaling
    // is read only when the queued calls run, so the calls before a change
    // run first.
    SDL_SetTextureColorMod(t, s.r, s.g, s.b);
    SDL_SetTextureAlphaMod(t, s.a);
    SDL_SetTextureBlendMode(t, s.blend);
    // Starts as the wanted mode, so if the query fails nothing is changed or noted down.
    SDL_ScaleMode now = s.scale;
    SDL_GetTextureScaleMode(t, &now);
    if (now != s.scale) {
        SDL_RenderFlush(renderer_);
        SDL_SetTextureScaleMode(t, s.scale);
        changed.emplace_back(t, now);
    }
}

void DrawList::submit() const {
    SDL_Renderer* r = renderer_;
    if (!r)
        return;
    // Holds the scaling a texture had just before each change, so one texture can appear more than
    // once.
    std::vector<std::pair<SDL_Texture*, SDL_ScaleMode>> changed;
    for (const Command& c : commands_) {
        switch (c.op) {
            case Op::Clear:
                SDL_SetRenderDrawColor(r, c.colour.r, c.colour.g, c.colour.b, c.colour.a);
                SDL_RenderClear(r);
                break;
            case Op::Fill:
                SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(r, c.colour.r, c.colour.g, c.colour.b, c.colour.a);
                if (c.whole)
                    SDL_RenderFillRect(r, nullptr);
                else
                    SDL_RenderFillRectF(r, &c.dst);
                break;
            case Op::Copy:
                apply(c.texture, changed);
                // Blending is off for this copy alone; the recorded mode returns right after the
                // call.
                if (c.opaque)
                    SDL_SetTextureBlendMode(c.texture.texture, SDL_BLENDMODE_NONE);
                // SDL_RenderCopyF takes no angle or flip, so only an unturned, unflipped copy can
                // use it.
                if (c.degrees == 0 && c.flip == SDL_FLIP_NONE)
                    SDL_RenderCopyF(r, c.texture.texture, c.hasSource ? &c.src : nullptr, &c.dst);
                else
                    SDL_RenderCopyExF(r, c.texture.texture, c.hasSource ? &c.src : nullptr, &c.dst,
                                      c.degrees, nullptr, c.flip);
                if (c.opaque)
                    SDL_SetTextureBlendMode(c.texture.texture, c.texture.blend);
                break;
            case Op::Geometry:
                apply(c.texture, changed);
                SDL_RenderGeometry(r, c.texture.texture, vertices_.data() + c.firstVertex,
                                   c.vertexCount, indices_.data() + c.firstIndex, c.indexCount);
                break;
        }
    }
    if (changed.empty())
        return;
    // Queued copies read the scaling when they run, so they must run before it is put back. A
    // texture that went from linear to nearest and back noted linear, then nearest; undoing these
    // in reverse leaves it linear.
    SDL_RenderFlush(r);
    // Latest first, so each texture ends with the scaling it had before.
    for (auto it = changed.rbegin(); it != changed.rend(); ++it)
        SDL_SetTextureScaleMode(it->first, it->second);
}

bool DrawList::sameAs(const DrawList& o) const {
    // Equal commands also mean equal lengths and counts. The loop below relies on this when it
    // indexes the other list and gives std::equal only the start of the second range.
    if (renderer_ != o.renderer_ || w_ != o.w_ || h_ != o.h_ || commands_ != o.commands_)
        return false;
    for (std::size_t i = 0; i < commands_.size(); ++i) {
        const Command& c = commands_[i];
        if (c.op != Op::Geometry)
            continue;
        const Command& d = o.commands_[i];
        if (!std::equal(vertices_.begin() + c.firstVertex,
                        vertices_.begin() + c.firstVertex + c.vertexCount,
                        o.vertices_.begin() + d.firstVertex, sameVertex) ||
            !std::equal(indices_.begin() + c.firstIndex,
                        indices_.begin() + c.firstIndex + c.indexCount,
                        o.indices_.begin() + d.firstIndex))
            return false;
    }
    return true;
}

}  // namespace engine
