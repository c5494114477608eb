// A particle effect: plays a preset from content at its object's position.
// Particles live in world space from where the emitter was when they left it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/SortingLayers.h"
#include "engine/scene/Component.h"

namespace engine {

struct ParticlePreset;  // engine/render/ParticlePreset.h

class ParticleSystem : public Component {
  public:
    /// Live particles one system may have; emission waits while it is full.
    static constexpr std::size_t kMaxParticles = 400;

    const ParticlePreset* preset = nullptr;
    /// Overrides the preset's colours when set (the "start colour").
    bool hasStartColor = false;
    Color startColor;
    std::string sortingLayer = "Effects_Layer";
    int sortingOrder = 0;

    /// Sets the preset and takes its sorting layer and order.
    void setPreset(const ParticlePreset* p);
    /// Starts emitting from the beginning: the burst now, then the rate.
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
    /// Size and colour of a particle now (end size and fading applied).
    float currentSize(const Particle& p) const;
    Color currentColor(const Particle& p) const;

    LayerIndexCache layerIndex;  ///< the renderer's cached index of sortingLayer

  private:
    void emit(int count);
    std::vector<Particle> particles_;
    bool emitting_ = false;
    float runTime_ = 0, emitCarry_ = 0;
};

}  // namespace engine
