// Draws a frame: the world's sprites, lines and particles sorted by layer and
// order through the main camera, the UI canvas over them, then the overlay
// pass (full-screen textures by overlay order, lower in front). Windowed or
// into memory with SDL's software renderer (headless).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextCache.h"
#include "engine/render/UiPass.h"
#include "engine/render/WorldPass.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class World;
class Assets;
class GameObject;

class Renderer {
  public:
    ~Renderer();
    /// Opens a window; false with a reason when there is no display.
    bool openWindow(int width, int height, const std::string& title, std::string* error);
    /// Draws into memory (no window, no display needed).
    bool openHeadless(int width, int height, std::string* error);

    SDL_Renderer* sdl() const { return renderer_; }
    SDL_Window* window() const { return window_; }
    /// Current output size in pixels.
    void outputSize(int& w, int& h) const;
    /// A new screen size: the window is resized, or a headless frame is drawn
    /// at the new size from now on. Every texture is made again for it.
    bool resize(int width, int height, Assets& assets, std::string* error);

    /// Queues a full-screen texture for this frame's overlay pass. The queue is
    /// kept until the next overlay pass, so a late screenshot shows it too.
    void overlay(const Sprite* texture, Color color, int depth);
    /// The same for a texture laid over only part of the screen (pixels).
    void overlay(const Sprite* texture, Color color, int depth, ScreenRect where);
    void clearOverlays() { overlays_.clear(); }

    /// Output pixels a world unit takes through this camera (more than the
    /// camera's own figure on a high-density screen).
    float pixelsPerUnit(const Camera& camera) const;
    void drawFrame(World& world, Camera& camera, Assets& assets);
    /// Draws the frame without showing it: what a driver makes on a first
    /// draw (compiled shaders, texture layouts) is made now, and the next
    /// frame draws over it.
    void warmUp(World& world, Camera& camera, Assets& assets);
    /// The next frame drawn is kept to be read back. A window's own buffer is
    /// gone once shown, so only a frame asked for this way is drawn into a
    /// texture first; every other frame goes straight to the window.
    void keepNextFrame() { keepNext_ = true; }
    /// Writes the last drawn frame as PNG; answers its size. In a window the
    /// frame must have been kept (`keepNextFrame`).
    bool screenshot(const std::string& file, int& w, int& h, std::string* error);
    /// Whether the last frame began by clearing the screen (it does not when
    /// an opaque picture covers it anyway).
    bool clearedLastFrame() const { return clearedLast_; }
    /// The next frame is drawn even if it matches the one shown (the window
    /// lost its pixels: uncovered, restored, or its textures reset).
    void redrawNext() { redraw_ = true; }
    /// Frames that matched the one on screen and so were not drawn again.
    long long framesUnchanged() const { return framesUnchanged_; }
    /// Texts currently kept as textures (a static label is rendered once).
    std::size_t cachedTexts() const { return texts_.size(); }

  private:
    struct Overlay {
        const Sprite* texture;
        Color color;
        int depth;
        bool fullScreen = true;
        ScreenRect where;
    };
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    void drawOverlays(Assets& assets);
    /// Where a windowed frame goes: into the kept texture when it is to be
    /// read back, else the window itself, in window units either way.
    void beginWindowFrame(int w, int h);
    /// Writes the frame down (frame_), drawing nothing yet.
    void recordScene(World& world, Camera& camera, Assets& assets);
    /// Draws the frame written down; it becomes the one shown.
    void showScene();
    void releaseFrameTexture();

    SDL_Surface* surface_ = nullptr;       ///< headless target
    SDL_Texture* frameTexture_ = nullptr;  ///< a kept windowed frame
    int frameW_ = 0, frameH_ = 0;
    int logicalW_ = 0, logicalH_ = 0;  ///< 0: drawn 1:1 in the window's pixels
    bool drawnOnce_ = false;
    bool keepNext_ = false;
    bool frameKept_ = false;  ///< frameTexture_ holds the last frame drawn
    bool clearedLast_ = true;
    bool redraw_ = false;
    long long framesUnchanged_ = 0;
    DrawList frame_;                    ///< the frame being made
    DrawList shown_;                    ///< the frame on screen
    std::uint64_t changesAtShown_ = 0;  ///< texture changes when it was drawn
    std::vector<Overlay> overlays_;
    std::vector<GameObject*> objects_;  ///< this frame's objects in scene order, reused
    WorldPass world_;
    UiPass ui_;
    TextCache texts_;
};

}  // namespace engine
