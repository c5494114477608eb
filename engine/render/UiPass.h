// The UI canvas of a frame: images (plain, filled horizontally, vertically
// or round like a clock) and texts, in scene order over the world, laid out
// by UiLayout over the whole screen.
#pragma once

#include <vector>

#include "engine/render/Camera.h"

struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

class Assets;
class DrawList;
class GameObject;
class Image;
class Text;
class TextCache;

class UiPass {
  public:
    void draw(DrawList& out, const std::vector<GameObject*>& objects, const Camera& camera,
              Assets& assets, TextCache& texts);

  private:
    void drawImage(DrawList& out, const Image& img, const Camera& camera, Assets& assets);
    void drawRadial(DrawList& out, const Image& img, SDL_Texture* t, float x, float y, float w,
                    float h);
    void drawText(DrawList& out, const Text& text, const Camera& camera, Assets& assets,
                  TextCache& texts);

    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
