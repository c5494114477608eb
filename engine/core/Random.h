// The game's one random generator, so a seeded run replays identically.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
  public:
    static void seed(std::uint32_t s) { gen().seed(s); }
    /// Uniform integer in [lo, hi); lo when the range is empty.
    static int range(int lo, int hi) {
        if (hi <= lo)
            return lo;
        return std::uniform_int_distribution<int>(lo, hi - 1)(gen());
    }
    /// Uniform float in [lo, hi].
    static float range(float lo, float hi) {
        if (hi <= lo)
            return lo;
        return std::uniform_real_distribution<float>(lo, hi)(gen());
    }

  private:
    static std::mt19937& gen() {
        static std::mt19937 g(1);
        return g;
    }
};

}  // namespace engine
