// The benchmark scene in the engine: the sprites of BenchLayout.h as scene
// objects moved by looping yoyo tweens (move and turn, InOutSine), and the
// particle effects as looping particle systems, in a headless engine that
// draws every frame with SDL's software renderer, as `frosting --headless`
// does.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/ParticlePreset.h"

namespace engine {
class Engine;
}

namespace bench {

class EngineBenchScene {
  public:
    EngineBenchScene();
    ~EngineBenchScene();
    /// Starts the engine on the assets folder and builds the scene; false with the reason.
    bool open(const std::string& assetsDir, std::string* error);
    /// One ordinary engine frame (input, behaviours, tweens, physics, animation, drawing).
    void frame();
    int particleCount() const;
    engine::Engine& engine() { return *engine_; }

  private:
    std::unique_ptr<engine::Engine> engine_;
    std::vector<std::unique_ptr<engine::ParticlePreset>> loopingPresets_;
};

}  // namespace bench
