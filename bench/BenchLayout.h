// The benchmark scene, written down once so the engine benchmark and the bare
// SDL program draw exactly the same thing: which picture each sprite shows,
// where it starts, where it moves to and back, how far it turns, and where the
// particle effects play. Plain numbers only, so the bare program needs nothing
// of the engine.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace bench {

constexpr int kScreenWidth = 1280, kScreenHeight = 720;
constexpr float kCameraHalfHeight = 5;
constexpr float kCameraAspect = 16.0f / 9.0f;  // the screen's own: no letterbox bars
constexpr float kSpritePixelsPerUnit = 108;    // the asset pipeline's (engine/platform/ArtScale.h)
constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kSpriteCount = 500;
constexpr int kEffectCount = 50;
// The camera's background colour, cleared every frame.
constexpr float kBackground[3] = {0.99f, 0.91f, 0.94f};

constexpr std::array<std::string_view, 28> kSpriteNames = {
    "buttons/close",     "buttons/home",       "buttons/next",       "buttons/no",
    "buttons/play",      "buttons/rate",       "buttons/replay",     "buttons/yes",
    "buttons/walk_left", "buttons/walk_right", "outfits/hat_1",      "outfits/hat_2",
    "outfits/hat_3",     "outfits/hat_4",      "outfits/shirt_1",    "outfits/shirt_2",
    "outfits/shirt_3",   "outfits/shirt_4",    "outfits/apron_1",    "outfits/apron_2",
    "outfits/apron_3",   "outfits/apron_4",    "outfits/shoes_1",    "outfits/shoes_2",
    "outfits/shoes_3",   "outfits/shoes_4",    "outfits/hat_1_worn", "outfits/shirt_2_worn"};

// Looping presets; the cheap and the busy ones side by side, as a scene mixes them.
constexpr std::array<std::string_view, 3> kEffectNames = {"effects/sparkle", "effects/stars",
                                                          "effects/puff"};

/// A small generator of its own, so both programs draw the same layout.
class LayoutRandom {
  public:
    explicit LayoutRandom(std::uint32_t seed) : state_(seed) {}
    float next01() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
    }
    float range(float lo, float hi) { return lo + (hi - lo) * next01(); }

  private:
    std::uint32_t state_;
};

struct SpritePlan {
    int picture;        ///< index into kSpriteNames
    float x, y;         ///< start, world units
    float toX, toY;     ///< the far end of the yoyo move
    float moveSeconds;  ///< one way
    float turnDegrees;  ///< added by the yoyo rotation
    float turnSeconds;  ///< one way
    float scale;        ///< uniform
    int order;          ///< sorting order on the default layer
};

struct EffectPlan {
    int preset;  ///< index into kEffectNames
    float x, y;
};

inline SpritePlan spritePlan(int i) {
    LayoutRandom r(static_cast<std::uint32_t>(i) * 2654435761u + 17u);
    const float halfW = kCameraHalfHeight * kCameraAspect;
    SpritePlan p{};
    p.picture = i % static_cast<int>(kSpriteNames.size());
    p.x = r.range(-halfW + 0.5f, halfW - 0.5f);
    p.y = r.range(-kCameraHalfHeight + 0.5f, kCameraHalfHeight - 0.5f);
    p.toX = p.x + r.range(-2.5f, 2.5f);
    p.toY = p.y + r.range(-1.5f, 1.5f);
    p.moveSeconds = r.range(0.8f, 2.4f);
    p.turnDegrees = r.range(-90.0f, 90.0f);
    p.turnSeconds = r.range(0.6f, 1.8f);
    p.scale = r.range(0.45f, 0.8f);
    p.order = i;
    return p;
}

inline EffectPlan effectPlan(int i) {
    LayoutRandom r(static_cast<std::uint32_t>(i) * 40503u + 99991u);
    const float halfW = kCameraHalfHeight * kCameraAspect;
    return {i % static_cast<int>(kEffectNames.size()), r.range(-halfW + 1, halfW - 1),
            r.range(-kCameraHalfHeight + 1, kCameraHalfHeight - 1)};
}

/// Progress of a looping yoyo tween (InOutSine each way) after `seconds`:
/// 0 at the start, 1 at the far end. The same curve the engine's tween plays.
inline float yoyoProgress(float seconds, float oneWay) {
    const float phase = std::fmod(seconds, 2 * oneWay);
    const bool back = phase >= oneWay;
    const float t = (back ? phase - oneWay : phase) / oneWay;
    const float eased = -(std::cos(3.14159265f * t) - 1) / 2;
    return back ? 1 - eased : eased;
}

}  // namespace bench
