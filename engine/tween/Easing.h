// Easing curves: elapsed fraction in [0, 1] to progress. The engine's default
// is OutQuad everywhere a caller names none.
#pragma once

#include <cmath>

namespace engine {

// Each curve starts at 0 and ends at 1. OutBack passes 1 on the way, so code that applies the
// progress must accept values slightly above it.
enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutCubic, InOutSine, OutBack, OutBounce };

constexpr Ease kDefaultEase = Ease::OutQuad;

// t is not clamped; callers keep it in [0, 1].
inline float applyEase(Ease e, float t) {
    switch (e) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::OutCubic: {
            const float u = t - 1;
            return u * u * u + 1;
        }
        case Ease::InOutSine:
            return -(std::cos(3.14159265f * t) - 1) / 2;
        // At t = 0.5, u is -0.5 and the result is about 1.088, past the target before it settles
        // back.
        case Ease::OutBack: {
            const float c1 = 1.70158f, c3 = c1 + 1, u = t - 1;
            return 1 + c3 * u * u * u + c1 * u * u;
        }
        // Four parabolas that meet at their borders. t = 0.5 falls in the second: shifted to about
        // -0.045, it gives 0.7656.
        case Ease::OutBounce: {
            const float n1 = 7.5625f, d1 = 2.75f;
            if (t < 1 / d1)
                return n1 * t * t;
            if (t < 2 / d1) {
                t -= 1.5f / d1;
                return n1 * t * t + 0.75f;
            }
            if (t < 2.5 / d1) {
                t -= 2.25f / d1;
                return n1 * t * t + 0.9375f;
            }
            t -= 2.625f / d1;
            return n1 * t * t + 0.984375f;
        }
    }
    return t;
}

}  // namespace engine
