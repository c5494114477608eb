// A particle effect preset from content/effects. Format: docs/content-formats.md.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"
#include "engine/render/AnimationClip.h"  // SpriteLookup
#include "engine/render/Sprite.h"

namespace engine {

/// A closed range picked from at random; min == max is a fixed value.
struct FloatRange {
    float min = 0, max = 0;
    float pick() const;
};

struct ParticlePreset {
    std::string name;
    const Sprite* sprite = nullptr;  ///< null: plain squares
    float duration = 1;              ///< seconds the emitter runs
    bool loop = false;
    int burst = 0;   ///< particles at the start (of every loop)
    float rate = 0;  ///< particles per second while running
    FloatRange lifetime{1, 1};
    FloatRange speed{1, 1};
    FloatRange angle{0, 360};  ///< emission direction, degrees, 90 = up
    float gravity = 0;         ///< world units per second squared on y
    FloatRange size{0.2f, 0.2f};
    float endSize = 1;  ///< size factor at the end of life
    FloatRange spin{0, 0};
    std::vector<Color> colors;  ///< one picked at random per particle; empty: white
    bool fadeOut = true;
    float spawnRadius = 0;
    std::string layer = "Effects_Layer";
    int order = 0;
};

/// Reads a preset document. Throws std::runtime_error saying what is wrong
/// (the caller adds the file name).
ParticlePreset parseParticlePreset(const nlohmann::json& doc, const SpriteLookup& sprite);

/// "#rrggbb" or "#rrggbbaa"; false for anything else.
bool parseHexColor(const std::string& text, Color& out);

}  // namespace engine
