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

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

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

    /// Queues a full-screen texture for this frame's overlay pass. The queue is
    /// kept until the next overlay pass, so a late screenshot shows it too.
    void overlay(const Sprite* texture, Color color, int depth);
    void clearOverlays() { overlays_.clear(); }

    void drawFrame(World& world, Camera& camera, Assets& assets);
    /// Writes the last drawn frame as PNG; answers its size.
    bool screenshot(const std::string& file, int& w, int& h, std::string* error);

  private:
    struct Overlay {
        const Sprite* texture;
        Color color;
        int depth;
    };
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  ///< headless target
    std::vector<Overlay> overlays_;
};

}  // namespace engine
