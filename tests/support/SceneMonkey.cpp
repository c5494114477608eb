/*
 * Draws one of four kinds of play from a seeded generator, sends it to the driver and adds its
 * estimated cost in frames until the budget is used up. Points and lengths come from the same
 * generator, so adding or moving a draw changes all the play after it for a given seed.
 */
#include "tests/support/SceneMonkey.h"

#include <random>

namespace scene_test {
namespace {

// The visible world of the 1.7708334 camera, and the next button's corner.
constexpr float kHalfWidth = 8.8f, kHalfHeight = 4.95f;

bool onNextButton(float x, float y) {
    return x > 6.2f && y < -2.4f;
}

}  // namespace

void runMonkey(engine::automation::Driver& driver, int frames, std::uint32_t seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> xs(-kHalfWidth, kHalfWidth),
        ys(-kHalfHeight, kHalfHeight);
    // Draws again until the point misses the corner: (7, -3) is refused, (7, -2) is kept. The
    // corner is about 4% of the area, so repeats are rare.
    auto place = [&] {
        for (;;) {
            const float x = xs(rng), y = ys(rng);
            if (!onNextButton(x, y))
                return nlohmann::json::array({x, y});
        }
    };
    int ran = 0;
    // The budget is checked only between actions, and the longest costs 40, so the count may pass
    // `frames` by up to 39.
    while (ran < frames) {
        switch (rng() % 4) {
            case 0:  // a tap
                driver.tap(place());
                ran += 2;
                break;
            case 1: {  // a drag of 1 to 30 frames
                const int n = 1 + static_cast<int>(rng() % 30);
                driver.drag(place(), place(), n);
                ran += n + 2;
                break;
            }
            case 2: {  // press, wander, hold still, and let go
                driver.pointer("down", place());
                const int n = 1 + static_cast<int>(rng() % 10);
                for (int i = 0; i < n; ++i)
                    driver.pointer("move", place());
                const int still = 1 + static_cast<int>(rng() % 20);
                driver.step(still);
                driver.pointer("up");
                ran += n + still + 2;
                break;
            }
            default: {  // nobody touches it for a while
                const int n = 1 + static_cast<int>(rng() % 40);
                driver.step(n);
                ran += n;
                break;
            }
        }
    }
    driver.pointer("up");
}

}  // namespace scene_test
