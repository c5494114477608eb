#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/Assets.h"
#include "engine/render/DrawCalls.h"
#include "engine/render/ScreenView.h"
#include "engine/render/Textures.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

std::string sdlError(const std::string& what) {
    return what + ": " + SDL_GetError();
}

}  // namespace

Renderer::~Renderer() {
    texts_.clear();
    world_.releaseTextures();
    releaseFrameTexture();
    if (renderer_) {
        forgetRenderer(renderer_);
        SDL_DestroyRenderer(renderer_);
    }
    if (window_)
        SDL_DestroyWindow(window_);
    if (surface_)
        SDL_FreeSurface(surface_);
}

bool Renderer::openWindow(int width, int height, const std::string& title, std::string* error) {
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, SDL_WINDOW_RESIZABLE);
    if (!window_) {
        if (error)
            *error = sdlError("cannot open a window");
        return false;
    }
    renderer_ =
        SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) {
        log::info(sdlError("no accelerated renderer, drawing in software"));
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        if (error)
            *error = sdlError("cannot make a renderer");
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        return false;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    return true;
}

bool Renderer::openHeadless(int width, int height, std::string* error) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                              SDL_PIXELFORMAT_ARGB8888);
    renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (!renderer_) {
        if (error)
            *error = sdlError("cannot make a software renderer");
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    return true;
}

bool Renderer::resize(int width, int height, Assets& assets, std::string* error) {
    if (window_) {
        SDL_SetWindowSize(window_, width, height);
        return true;
    }
    if (!surface_)
        return false;
    // A software renderer draws into one surface for good: a new size is a new
    // renderer, and the old one's textures go first.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(
        0, std::max(1, width), std::max(1, height), 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        if (error)
            *error = sdlError("cannot make a software renderer");
        if (surface)
            SDL_FreeSurface(surface);
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    texts_.clear();
    assets.setRenderer(renderer);
    forgetRenderer(renderer_);
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
    renderer_ = renderer;
    surface_ = surface;
    drawnOnce_ = false;
    return true;
}

void Renderer::outputSize(int& w, int& h) const {
    if (surface_) {
        w = surface_->w;
        h = surface_->h;
    } else if (window_) {
        // Window units, the ones pointer events come in: the frame is drawn
        // at this size and stretched to the window's pixels when presented.
        SDL_GetWindowSize(window_, &w, &h);
    }
}

void Renderer::overlay(const Sprite* t, Color c, int d) {
    overlays_.push_back({t, c, d, true, {}});
}

void Renderer::overlay(const Sprite* t, Color c, int d, ScreenRect where) {
    overlays_.push_back({t, c, d, false, where});
}

void Renderer::releaseFrameTexture() {
    if (frameTexture_)
        destroyTexture(frameTexture_);
    frameTexture_ = nullptr;
    frameW_ = frameH_ = 0;
    frameKept_ = false;
}

void Renderer::beginWindowFrame(int w, int h) {
    const bool keep = keepNext_;
    keepNext_ = false;
    // Drawn in window units; where the window has more pixels than units
    // (a high-density screen) the renderer scales every call.
    int pw = 0, ph = 0;
    SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    const int lw = (pw == w && ph == h) ? 0 : w, lh = (pw == w && ph == h) ? 0 : h;
    if (lw != logicalW_ || lh != logicalH_) {
        SDL_RenderSetLogicalSize(renderer_, lw, lh);
        logicalW_ = lw;
        logicalH_ = lh;
    }
    if (!keep || !SDL_RenderTargetSupported(renderer_)) {
        releaseFrameTexture();  // held only from a kept frame to the next
        return;
    }
    if (!frameTexture_ || frameW_ != w || frameH_ != h) {
        releaseFrameTexture();
        frameTexture_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        frameW_ = w;
        frameH_ = h;
    }
    frameKept_ = frameTexture_ && SDL_SetRenderTarget(renderer_, frameTexture_) == 0;
}

float Renderer::pixelsPerUnit(const Camera& camera) const {
    int w = 0, h = 0, pw = 0, ph = 0;
    outputSize(w, h);
    if (renderer_ && window_ && h > 0 && SDL_GetRendererOutputSize(renderer_, &pw, &ph) == 0 &&
        ph > h)
        return camera.pixelsPerUnit() * static_cast<float>(ph) / static_cast<float>(h);
    return camera.pixelsPerUnit();
}

void Renderer::drawFrame(World& world, Camera& camera, Assets& assets) {
    if (!renderer_)
        return;
    recordScene(world, camera, assets);
    // What the screen shows already is not drawn again: its textures are all
    // still there and unchanged (none has gone, so none could have been made
    // anew at the same address), and the window has kept its pixels.
    if (drawnOnce_ && !redraw_ && !frameKept_ && textureChanges() == changesAtShown_ &&
        frame_.sameAs(shown_)) {
        ++framesUnchanged_;
        return;
    }
    showScene();
    SDL_RenderPresent(renderer_);
    drawnOnce_ = true;
    redraw_ = false;
}

void Renderer::warmUp(World& world, Camera& camera, Assets& assets) {
    if (!renderer_)
        return;
    recordScene(world, camera, assets);
    showScene();
    // The frame after draws every pixel again: its clear is skipped only
    // under a picture that covers the whole screen.
    SDL_RenderFlush(renderer_);
    redraw_ = true;  // drawn, never shown
}

void Renderer::recordScene(World& world, Camera& camera, Assets& assets) {
    int w = 0, h = 0;
    outputSize(w, h);
    camera.setScreenSize(w, h);
    // Pictures are decoded no sharper than this screen shows them.
    assets.setDrawScale(pixelsPerUnit(camera));
    if (window_)
        beginWindowFrame(w, h);
    keepNext_ = false;  // a surface in memory keeps every frame anyway

    // The whole screen is the scene's: its art reaches past the safe area.
    const ScreenView view = ScreenView::of(camera);
    frame_.begin(renderer_, w, h);
    world.objectsInto(objects_);
    world_.collect(objects_);
    // Under an opaque picture that covers the screen a clear is never seen.
    clearedLast_ = !world_.startsWithOpaqueCover(view, w, h, assets);
    if (clearedLast_) {
        const SDL_Color bg = toSdl(camera.background);
        frame_.clear({bg.r, bg.g, bg.b, 255});
    }
    world_.draw(frame_, view, assets);
    ui_.draw(frame_, objects_, camera, assets, texts_);
    drawOverlays(assets);
    texts_.endFrame();
}

void Renderer::showScene() {
    SDL_RenderSetClipRect(renderer_, nullptr);
    frame_.submit();
    if (frameKept_) {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderCopy(renderer_, frameTexture_, nullptr, nullptr);
    }
    std::swap(frame_, shown_);
    changesAtShown_ = textureChanges();
}

void Renderer::drawOverlays(Assets& assets) {
    if (overlays_.empty())
        return;
    // Lower depth in front: the deepest first, the frontmost last. Equal
    // depths keep the order they were queued in.
    std::stable_sort(overlays_.begin(), overlays_.end(),
                     [](const Overlay& a, const Overlay& b) { return a.depth > b.depth; });
    int w = 0, h = 0;
    outputSize(w, h);
    const SDL_FRect whole{0, 0, static_cast<float>(w), static_cast<float>(h)};
    for (const Overlay& o : overlays_) {
        if (o.color.a <= 0)
            continue;
        const Sprite* s = o.texture ? o.texture : assets.white();
        SDL_Texture* t = s ? assets.texture(*s) : nullptr;
        if (!t)
            continue;
        const SDL_FRect where{o.where.x, o.where.y, o.where.w, o.where.h};
        if (fillPlain(frame_, *s, o.color, o.fullScreen ? nullptr : &where))
            continue;
        tint(t, o.color);
        frame_.copy(t, nullptr, o.fullScreen ? whole : where);
    }
}

bool Renderer::screenshot(const std::string& file, int& w, int& h, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error)
            *error = why;
        return false;
    };
    if (!renderer_ || !drawnOnce_)
        return fail("no frame has been drawn yet");
    if (surface_) {
        w = surface_->w;
        h = surface_->h;
        if (IMG_SavePNG(surface_, file.c_str()) != 0)
            return fail(std::string("cannot write ") + file + ": " + IMG_GetError());
        return true;
    }
    if (!frameKept_)
        return fail(SDL_RenderTargetSupported(renderer_)
                        ? "the last frame was not kept to be read back"
                        : "this renderer cannot read its frames back");
    SDL_Surface* shot =
        SDL_CreateRGBSurfaceWithFormat(0, frameW_, frameH_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot)
        return fail(sdlError("cannot make a picture"));
    SDL_SetRenderTarget(renderer_, frameTexture_);
    const int read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                          shot->pixels, shot->pitch);
    SDL_SetRenderTarget(renderer_, nullptr);
    bool ok = read == 0;
    std::string why = ok ? "" : sdlError("cannot read the frame");
    if (ok && IMG_SavePNG(shot, file.c_str()) != 0) {
        ok = false;
        why = std::string("cannot write ") + file + ": " + IMG_GetError();
    }
    w = shot->w;
    h = shot->h;
    SDL_FreeSurface(shot);
    return ok ? true : fail(why);
}

}  // namespace engine
