// A particle effect: plays a preset from content at its object's position.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

struct ParticlePreset;  // loaded from content/effects

class ParticleSystem : public Component {
  public:
    const ParticlePreset* preset = nullptr;
    /// Overrides the preset's colours when set (the "start colour").
    bool hasStartColor = false;
    Color startColor;
    std::string sortingLayer = "Effects_Layer";
    int sortingOrder = 0;

    void play();
    void stop();  ///< stops emitting; live particles finish
    bool isPlaying() const { return emitting_; }
    void advance(float dt);
    void setStartColor(Color c) {
        hasStartColor = true;
        startColor = c;
    }

    struct Particle {
        Vec2 pos, vel;
        float age = 0, life = 1, size = 0.2f, spin = 0, angle = 0;
        Color color;
    };
    const std::vector<Particle>& particles() const { return particles_; }

  private:
    void emit(int count);
    std::vector<Particle> particles_;
    bool emitting_ = false;
    float runTime_ = 0, emitCarry_ = 0;
};

}  // namespace engine
