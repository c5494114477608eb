// An authored animation clip: keyed tracks that change only how an object is
// drawn (offset, scale, tilt, alpha, sprite frame). Format: docs/content-formats.md.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

struct AnimationClip {
    template <class V>
    struct Key {
        float time;
        V value;
    };

    std::string name;
    bool loop = false;
    float duration = 0;  ///< seconds; the last key's time when not authored
    std::vector<Key<Vec2>> offset;
    std::vector<Key<Vec2>> scale;
    std::vector<Key<float>> tilt;
    std::vector<Key<float>> alpha;
    std::vector<Key<const Sprite*>> frames;  ///< held until the next key

    /// The drawing change at a moment of the clip (seconds; outside the keys
    /// the nearest key holds).
    VisualOffset evaluate(float time) const;
};

using SpriteLookup = std::function<const Sprite*(const std::string&)>;

/// Reads a clip document. Throws std::runtime_error saying what is wrong
/// (the caller adds the file name).
AnimationClip parseAnimationClip(const nlohmann::json& doc, const SpriteLookup& sprite);

}  // namespace engine
