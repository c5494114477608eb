// Draws a frame: the world's sprites, lines and particles sorted by layer and
// order through the main camera, the UI canvas over them, then the overlay
// pass (full-screen textures by overlay order, lower in front). Windowed or
// into memory with SDL's software renderer (headless).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Camera.h"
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
    void clearOverlays() { overlays_.clear(); }

    void drawFrame(World& world, Camera& camera, Assets& assets);
    /// Writes the last drawn frame as PNG; answers its size.
    bool screenshot(const std::string& file, int& w, int& h, std::string* error);
    /// Texts currently kept as textures (a static label is rendered once).
    std::size_t cachedTexts() const { return texts_.size(); }

  private:
    struct Overlay {
        const Sprite* texture;
        Color color;
        int depth;
    };
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    void drawOverlays(Assets& assets);
    /// Windowed runs draw into a texture, so the last frame can be read back.
    void prepareFrameTexture(int w, int h);

    SDL_Surface* surface_ = nullptr;       ///< headless target
    SDL_Texture* frameTexture_ = nullptr;  ///< windowed target (when supported)
    int frameW_ = 0, frameH_ = 0;
    bool drawnOnce_ = false;
    std::vector<Overlay> overlays_;
    std::vector<GameObject*> objects_;  ///< this frame's objects in scene order, reused
    WorldPass world_;
    UiPass ui_;
    TextCache texts_;
};

}  // namespace engine
