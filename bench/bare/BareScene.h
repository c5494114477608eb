// The benchmark scene drawn with nothing but SDL: the same pictures, count,
// sizes and paths as the engine's (BenchLayout.h), moved with plain
// arithmetic and drawn with SDL_RenderCopyEx into a software renderer. What
// the engine costs above this is its own overhead.
#pragma once

#include <random>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace bench {

class BareScene {
  public:
    ~BareScene();
    /// Opens the software renderer and loads the pictures and presets from
    /// the assets folder; false with the reason.
    bool open(const std::string& assetsDir, std::string* error);
    /// Advances one fixed frame and draws it.
    void frame();
    int particleCount() const;
    /// Writes the last drawn frame as PNG (to compare with the engine's).
    bool savePng(const std::string& file) const;

  private:
    struct Texture {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
    };
    struct Preset {
        Texture picture;
        float duration = 1;
        int burst = 0;
        float rate = 0;
        float lifetime[2] = {1, 1}, speed[2] = {0, 0}, angle[2] = {0, 360}, size[2] = {0.2f, 0.2f},
              spin[2] = {0, 0};
        float gravity = 0, endSize = 1, spawnRadius = 0;
        bool fadeOut = true;
        std::vector<unsigned> colors;  ///< 0xRRGGBB
    };
    struct Particle {
        float x, y, vx, vy, age, life, size, spin, angle;
        unsigned color;
    };
    struct Emitter {
        int preset;
        float x, y;
        float runTime = 0, carry = 0;
        std::vector<Particle> particles;
    };

    bool loadTexture(const std::string& file, Texture& out, std::string* error);
    bool loadPreset(const std::string& assetsDir, const std::string& name, Preset& out,
                    std::string* error);
    void emit(Emitter& e, const Preset& p, int count);
    void advanceEmitter(Emitter& e, float dt);
    void draw();

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::vector<Texture> pictures_;
    std::vector<Preset> presets_;
    std::vector<Emitter> emitters_;
    std::mt19937 random_{1};
    float time_ = 0;
};

}  // namespace bench
